import { act, fireEvent, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { renderTestPage } from './testing/renderTestPage';
import TouchBarPage from './touch-bar/TouchBarPage';
import { allTouchBarKeysSeen } from './touch-bar/touchBarKeys';
import TouchPanelPage from './touch-panel/TouchPanelPage';
import { buttonDown, buttonUp, confirmStep, INITIAL_TRACKPAD_STATE, LEFT_BUTTON, RIGHT_BUTTON } from './touch-panel/trackpadRules';
import TouchScreenPage from './touch-screen/TouchScreenPage';
import { withTouchedCell } from './touch-screen/grid';

const passButton = () => screen.queryByRole('button', { name: '正常' });

describe('trackpad steps', () => {
  it('step 1 takes only the left button, step 2 only the right; a click during the change is ignored', () => {
    let state = buttonDown(INITIAL_TRACKPAD_STATE, RIGHT_BUTTON);
    expect(state.highlight).toBe(false);
    state = buttonDown(state, LEFT_BUTTON);
    expect(state.highlight).toBe(true);
    const up = buttonUp(state, LEFT_BUTTON);
    expect(up).toMatchObject({ confirm: true, state: { step: 1, pendingStep: 2, highlight: true } });
    expect(buttonUp(buttonDown(up.state, LEFT_BUTTON), LEFT_BUTTON).confirm).toBe(false);
    state = confirmStep(up.state);
    expect(state).toEqual({ step: 2, pendingStep: 2, highlight: false });
    expect(buttonDown(state, LEFT_BUTTON).highlight).toBe(false);
    expect(buttonUp(buttonDown(state, RIGHT_BUTTON), RIGHT_BUTTON).state.pendingStep).toBe(3);
  });
});

describe('trackpad page', () => {
  beforeEach(() => vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] }));
  afterEach(() => vi.useRealTimers());

  it('walks left click, right click, movement; "正常" only in step 3; the mouse is locked while shown', () => {
    const { fake, view } = renderTestPage(<TouchPanelPage />);
    expect(fake.calls('disable_mouse')).toHaveLength(1);
    expect(screen.getByText('左键')).toBeTruthy();
    fireEvent.mouseDown(window, { button: LEFT_BUTTON });
    expect(document.querySelector('.kv-trackpad-left.is-lit')).not.toBeNull();
    fireEvent.mouseUp(window, { button: LEFT_BUTTON });
    act(() => vi.advanceTimersByTime(99));
    expect(screen.getByText('左键')).toBeTruthy();
    act(() => vi.advanceTimersByTime(1));
    expect(screen.getByText('右键')).toBeTruthy();
    expect(passButton()).toBeNull();

    fireEvent.mouseDown(window, { button: RIGHT_BUTTON });
    fireEvent.mouseUp(window, { button: RIGHT_BUTTON });
    act(() => vi.advanceTimersByTime(100));
    expect(screen.getByText('下方区域')).toBeTruthy();
    expect(screen.queryByTestId('trackpad-buttons')).toBeNull();
    expect(passButton()).not.toBeNull();
    view.unmount();
    expect(fake.calls('enable_mouse')).toHaveLength(1);
  });
});

describe('touch screen', () => {
  it('a cell identifier is added once; other elements are not cells', () => {
    expect(withTouchedCell([], 'grid-3')).toEqual(['grid-3']);
    const list = ['grid-3'];
    expect(withTouchedCell(list, 'grid-3')).toBe(list);
    expect(withTouchedCell(list, 'root')).toBe(list);
    expect(withTouchedCell(list, undefined)).toBe(list);
  });

  it('paints the cells passed while pressed, hides the frame meanwhile, offers both buttons from the start', () => {
    const { fake, view } = renderTestPage(<TouchScreenPage />);
    expect(fake.calls('disable_mouse')).toHaveLength(1);
    expect(passButton()).not.toBeNull();
    const cells = document.querySelectorAll('.kv-touch-cell');
    expect(cells).toHaveLength(49);
    const elementAt = vi.fn((x: number) => cells[x]);
    document.elementFromPoint = elementAt as unknown as typeof document.elementFromPoint;

    fireEvent.mouseMove(window, { clientX: 1, clientY: 0 });
    expect(document.querySelectorAll('.is-touched')).toHaveLength(0);

    fireEvent.mouseDown(screen.getByTestId('touch-grid'), { clientX: 0, clientY: 0 });
    expect(document.querySelector('.kv-inspection-header.is-hidden')).not.toBeNull();
    for (const x of [1, 2, 2, 8]) fireEvent.mouseMove(window, { clientX: x, clientY: 0 });
    fireEvent.mouseUp(window);
    fireEvent.mouseMove(window, { clientX: 9, clientY: 0 });
    expect([...document.querySelectorAll('.is-touched')].map((cell) => cell.id)).toEqual(['grid-0', 'grid-1', 'grid-2', 'grid-8']);
    expect(document.querySelector('.kv-inspection-header.is-hidden')).toBeNull();
    view.unmount();
    expect(fake.calls('enable_mouse')).toHaveLength(1);
  });
});

describe('Touch Bar', () => {
  it.each([
    ['F1 twelve times', Array(12).fill('F1'), false],
    ['each of F1 to F12 in any order', ['F12', 'F3', 'F1', 'F2', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'F11'], true],
    ['eleven keys and Escape', ['F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'F11', 'Escape'], false],
  ])('%s: complete %s', (_name, codes, complete) => {
    expect(allTouchBarKeysSeen(codes)).toBe(complete);
  });

  it('marks each F key pressed, lists every press, offers "正常" after all twelve; Escape still closes', () => {
    const { fake } = renderTestPage(<TouchBarPage />);
    const close = vi.spyOn(fake.windows, 'close');
    expect(passButton()).toBeNull();
    expect(screen.getByRole('button', { name: '异常' })).toBeTruthy();
    for (let i = 1; i <= 12; i += 1) {
      fireEvent.keyDown(window, { code: `F${i}` });
      if (i === 1) fireEvent.keyDown(window, { code: 'F1', repeat: true });
    }
    expect(document.querySelectorAll('.kv-touch-bar-key.is-pressed')).toHaveLength(12);
    expect(screen.getByTestId('key-codes').textContent).toBe('F1 F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12');
    expect(passButton()).not.toBeNull();
    fireEvent.keyDown(window, { code: 'Escape' });
    expect(close).toHaveBeenCalledWith('inspection');
  });
});
