import { describe, expect, it, vi } from 'vitest';
import { fireEvent, render, screen, within } from '@testing-library/react';
import type { DisplayLine, InspectionAbilityItem } from '../../../features/inspection/types';
import { InspectionAbilityCode as Code, InspectionItemResult as Result } from '../../../types/enums';
import { InfoPanel } from './InfoPanel';
import { ItemSection, type ItemSectionProps } from './ItemSection';

const LINES: DisplayLine[] = [
  { label: '序列号', card: 1, link: 'editSN', texts: [{ text: 'unknown', colour: 'plain', tags: [] }] },
  {
    label: '硬盘',
    card: 1,
    texts: [
      { text: '500GB 机械硬盘 WDC', colour: 'plain', suffix: { text: '（第三方硬盘）', colour: 'warning' }, tags: [{ text: '健康', colour: 'success' }] },
    ],
  },
  { label: '电池损耗', card: 2, texts: [{ text: '30.01%', colour: 'error', tags: [] }] },
  { label: '充电状态', card: 2, link: 'refreshCharging', texts: [{ text: '未充电', colour: 'error', tags: [] }] },
];

describe('information panel', () => {
  it('shows labels, coloured texts, suffixes, tags and links in two cards', () => {
    const onLink = vi.fn();
    const { container } = render(<InfoPanel lines={LINES} onLink={onLink} overlays={{ 充电状态: <span>bubble</span> }} />);
    const cards = container.querySelectorAll('.kv-info-card');
    expect(cards).toHaveLength(2);
    expect(cards[0].textContent).toContain('序列号');
    expect(cards[1].textContent).toContain('电池损耗');
    expect(screen.getByText('30.01%').style.color).toBe('#EC192D');
    expect(screen.getByText('（第三方硬盘）').style.color).toBe('#E8B02C');
    expect(screen.getByText('健康').style.color).toBe('#0AC947');
    fireEvent.click(screen.getByRole('button', { name: '修改' }));
    fireEvent.click(screen.getByRole('button', { name: '刷新' }));
    expect(onLink.mock.calls).toEqual([['editSN'], ['refreshCharging']]);
    const charging = container.querySelector('[data-label="充电状态"]') as HTMLElement;
    expect(within(charging).getByText('bubble')).toBeTruthy();
  });

  it('a two-part label may break after its slash and reads as one text', () => {
    const { container } = render(
      <InfoPanel lines={[{ label: '激活锁/远程管理', card: 1, texts: [{ text: '激活锁：已关闭', colour: 'success', tags: [] }] }]} />,
    );
    const label = container.querySelector('.kv-info-label') as HTMLElement;
    expect(label.textContent).toBe('激活锁/远程管理');
    expect(label.querySelector('wbr')?.previousSibling?.textContent).toBe('/');
  });

  it('read-only: no links, the cards side by side', () => {
    const { container } = render(<InfoPanel lines={LINES} readOnly />);
    expect(screen.queryByRole('button')).toBeNull();
    expect(container.firstElementChild?.classList.contains('kv-info-panel-readonly')).toBe(true);
  });
});

const item = (code: Code, isAuto: boolean, isOpen: boolean, result = Result.Unknown): InspectionAbilityItem => ({
  code,
  name: code,
  isAuto,
  isOpen,
  result,
});

const ITEMS = [
  item(Code.LaptopWifi, true, true, Result.Pass),
  item(Code.LaptopBlueTooth, true, true, Result.UnPass),
  item(Code.LaptopKeyboard, false, true, Result.Pass),
  item(Code.LaptopCamera, false, true),
  item(Code.LaptopTouchBar, false, false),
];

function renderSection(overrides: Partial<ItemSectionProps> = {}) {
  const props: ItemSectionProps = {
    isOnline: true,
    items: ITEMS,
    count: { needManualTotal: 2, manualInspected: 1, needAutoTotal: 2, autoInspected: 2 },
    onToggle: vi.fn(),
    onTestItem: vi.fn(),
    onStart: vi.fn(),
    onRetest: vi.fn(),
    onCreateReport: vi.fn(),
    ...overrides,
  };
  const view = render(<ItemSection {...props} />);
  return { props, ...view };
}

const card = (container: HTMLElement, code: Code) => container.querySelector(`[data-code="${code}"]`) as HTMLElement;
const buttonNames = () => screen.getAllByRole('button').filter((b) => b.getAttribute('role') !== 'switch').map((b) => b.textContent);

describe('item list', () => {
  it('marks each card by its row and tests only open interactive cards on click', () => {
    const { container, props } = renderSection();
    expect(
      ITEMS.map((row) => card(container, row.code).querySelector('[data-mark]')?.getAttribute('data-mark')),
    ).toEqual(['passed', 'failed', 'passed', 'untested', 'closed']);
    expect(card(container, Code.LaptopTouchBar).querySelector('[data-icon-state]')?.getAttribute('data-icon-state')).toBe('closed');

    fireEvent.click(card(container, Code.LaptopWifi));
    fireEvent.click(card(container, Code.LaptopTouchBar));
    expect(props.onTestItem).not.toHaveBeenCalled();
    fireEvent.click(card(container, Code.LaptopCamera));
    expect(props.onTestItem).toHaveBeenCalledWith(ITEMS[3]);
  });

  it('a switch turns its row on or off without opening a test', () => {
    const { container, props } = renderSection();
    fireEvent.click(within(card(container, Code.LaptopCamera)).getByRole('switch'));
    fireEvent.click(within(card(container, Code.LaptopTouchBar)).getByRole('switch'));
    expect(props.onToggle).toHaveBeenNthCalledWith(1, ITEMS[3], false);
    expect(props.onToggle).toHaveBeenNthCalledWith(2, ITEMS[4], true);
    expect(props.onTestItem).not.toHaveBeenCalled();
  });

  it.each([
    ['none tested', { needManualTotal: 2, manualInspected: 0 }, ['开始检测']],
    ['some tested', { needManualTotal: 2, manualInspected: 1 }, ['重新检测', '继续检测']],
    ['all tested', { needManualTotal: 2, manualInspected: 2 }, ['重新检测', '生成质检APP报告']],
    ['no interactive rows', { needManualTotal: 0, manualInspected: 0 }, ['生成质检APP报告']],
  ])('footer when %s', (_name, counts, names) => {
    renderSection({ count: { ...counts, needAutoTotal: 2, autoInspected: 2 } });
    expect(buttonNames()).toEqual(names);
  });

  it('footer buttons call their handlers; the administrator link only when given', () => {
    const onCreateAdministrator = vi.fn();
    const { props } = renderSection({
      count: { needManualTotal: 2, manualInspected: 2, needAutoTotal: 0, autoInspected: 0 },
      onCreateAdministrator,
    });
    expect(screen.getByText('物品成交后，可点击')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: '创建管理账户' }));
    fireEvent.click(screen.getByRole('button', { name: '重新检测' }));
    fireEvent.click(screen.getByRole('button', { name: '生成质检APP报告' }));
    expect(onCreateAdministrator).toHaveBeenCalledTimes(1);
    expect(props.onRetest).toHaveBeenCalledTimes(1);
    expect(props.onCreateReport).toHaveBeenCalledTimes(1);
  });

  it('offline shows the notice instead of the list; rows not ready show nothing', () => {
    const offline = renderSection({ isOnline: false });
    expect(screen.getByText('网络开小差了，请重试')).toBeTruthy();
    expect(screen.queryByTestId('item-grid')).toBeNull();
    offline.unmount();
    const { container } = renderSection({ items: undefined });
    expect(container.textContent).toBe('');
  });
});
