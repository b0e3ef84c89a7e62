import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { useEffect } from 'react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router-dom';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { InspectionLayoutOptions, InspectionWindowStartData } from '../../features/protocol/types';
import { INSPECTION_READY_EVENT, START_DATA_TIMEOUT_MS } from '../../features/protocol/windowEvents';
import type { FakeBridge } from '../../platform/fake';
import { ROUTER_FUTURE } from '../../router/future';
import { logLines, setupFakeBridge, toastTexts } from '../../test/harness';
import { InspectionAbilityCode, WindowEventName } from '../../types/enums';
import InspectionHost from './InspectionHost';
import { InspectionLayout } from './InspectionLayout';
import { FocusHint } from './InspectionLayoutParts';
import { useInspectionWindow } from './InspectionWindowContext';
import { useInspectionHost } from './useInspectionHost';

let mounts = 0;
let layoutOptions: InspectionLayoutOptions = { showPassBtn: true };

function ProbePage() {
  const { windowData } = useInspectionWindow();
  const { pathname } = useLocation();
  useEffect(() => {
    mounts += 1;
  }, []);
  return (
    <InspectionLayout {...layoutOptions}>
      <p data-testid="probe">{`${pathname} ${windowData?.code}`}</p>
      <FocusHint top="100px" />
    </InspectionLayout>
  );
}

function renderHost(path = '/inspection') {
  return render(
    <MemoryRouter initialEntries={[path]} future={ROUTER_FUTURE}>
      <Routes>
        <Route path="/inspection" element={<InspectionHost />}>
          <Route path="keyboard" element={<ProbePage key="keyboard" />} />
          <Route path="touch-bar" element={<ProbePage key="touch-bar" />} />
        </Route>
      </Routes>
    </MemoryRouter>,
  );
}

function startData(overrides: Partial<InspectionWindowStartData> = {}): InspectionWindowStartData {
  return {
    title: '键盘检测 1/3',
    url: '/inspection/keyboard',
    code: InspectionAbilityCode.LaptopKeyboard,
    inspectionItems: null,
    ...overrides,
  };
}

async function readyHost(path?: string): Promise<FakeBridge> {
  const fake = setupFakeBridge('inspection');
  renderHost(path);
  await waitFor(() => expect(fake.emitted.some((e) => e.event === INSPECTION_READY_EVENT)).toBe(true));
  return fake;
}

function sendStart(fake: FakeBridge, data: InspectionWindowStartData) {
  act(() => fake.deliver(WindowEventName.InspectionStart, data, 'main'));
}

function completions(fake: FakeBridge) {
  return fake.emitted.filter((e) => e.event === WindowEventName.InspectionComplete).map((e) => e.payload);
}

afterEach(() => {
  vi.useRealTimers();
  mounts = 0;
  layoutOptions = { showPassBtn: true };
});

describe('inspection window host', () => {
  it('shows nothing until the start data, then tells the main window it listens and shows the page named', async () => {
    const fake = await readyHost();
    expect(fake.emitted.find((e) => e.event === INSPECTION_READY_EVENT)?.target).toBe('main');
    expect(screen.queryByTestId('probe')).toBeNull();
    expect(document.querySelector('.kv-inspection')).toBeNull();

    sendStart(fake, startData());
    expect((await screen.findByTestId('probe')).textContent).toBe('/inspection/keyboard LaptopKeyboard');
    expect(screen.getByRole('heading').textContent).toBe('键盘检测 1/3');
    expect(logLines(fake)).toContain(`info: listen inspectionStart -> ${JSON.stringify(startData())}`);
  });

  it('a start data for the current route changes the data without rebuilding the page; another route replaces it', async () => {
    const fake = await readyHost('/inspection/keyboard');
    sendStart(fake, startData({ title: '键盘检测 1/3' }));
    await screen.findByTestId('probe');
    sendStart(fake, startData({ title: '键盘检测 2/3' }));
    expect(screen.getByRole('heading').textContent).toBe('键盘检测 2/3');
    expect(mounts).toBe(1);

    sendStart(fake, startData({ title: 'Touch Bar检测 3/3', url: '/inspection/touch-bar', code: InspectionAbilityCode.LaptopTouchBar }));
    await waitFor(() => expect(screen.getByTestId('probe').textContent).toBe('/inspection/touch-bar LaptopTouchBar'));
    expect(mounts).toBe(2);
  });

  it.each([
    [true, '1'],
    [false, '2'],
  ])('"正常"/"异常" send one entry for the current item (pass %s)', async (pass, result) => {
    const fake = await readyHost();
    sendStart(fake, startData());
    await screen.findByTestId('probe');
    fireEvent.click(screen.getByRole('button', { name: pass ? '正常' : '异常' }));
    await waitFor(() => expect(completions(fake)).toEqual([[{ code: 'LaptopKeyboard', result }]]));
    expect(logLines(fake)).toContain(`info: emit inspectionComplete -> [{"code":"LaptopKeyboard","result":"${result}"}]`);
  });

  it('two quick clicks send one result; the next start data is a new visit with its own result', async () => {
    const fake = await readyHost();
    sendStart(fake, startData());
    await screen.findByTestId('probe');
    fireEvent.click(screen.getByRole('button', { name: '正常' }));
    fireEvent.click(screen.getByRole('button', { name: '异常' }));
    fireEvent.click(screen.getByRole('button', { name: '正常' }));
    await waitFor(() => expect(completions(fake)).toHaveLength(1));

    sendStart(fake, startData({ title: 'Touch Bar检测 2/2', url: '/inspection/touch-bar', code: InspectionAbilityCode.LaptopTouchBar }));
    await waitFor(() => expect(screen.getByTestId('probe').textContent).toBe('/inspection/touch-bar LaptopTouchBar'));
    fireEvent.click(screen.getByRole('button', { name: '异常' }));
    await waitFor(() => expect(completions(fake)).toHaveLength(2));
    expect(completions(fake)).toEqual([[{ code: 'LaptopKeyboard', result: '1' }], [{ code: 'LaptopTouchBar', result: '2' }]]);
  });

  it('a result that could not be sent may be sent again', async () => {
    const fake = await readyHost();
    const emit = vi.spyOn(fake, 'emit').mockRejectedValueOnce('the shell is gone');
    sendStart(fake, startData());
    await screen.findByTestId('probe');
    fireEvent.click(screen.getByRole('button', { name: '正常' }));
    await waitFor(() => expect(logLines(fake)).toContain('error: emit inspectionComplete error -> "the shell is gone"'));
    fireEvent.click(screen.getByRole('button', { name: '正常' }));
    await waitFor(() => expect(emit).toHaveBeenCalledTimes(2));
    expect(completions(fake)).toEqual([[{ code: 'LaptopKeyboard', result: '1' }]]);
  });

  it('subscribes once for the page\'s life: a route switch neither listens again nor says ready again', async () => {
    const fake = await readyHost('/inspection/keyboard');
    const listen = vi.spyOn(fake, 'listen');
    sendStart(fake, startData());
    await screen.findByTestId('probe');
    sendStart(fake, startData({ title: 'Touch Bar检测 2/2', url: '/inspection/touch-bar', code: InspectionAbilityCode.LaptopTouchBar }));
    await waitFor(() => expect(screen.getByTestId('probe').textContent).toBe('/inspection/touch-bar LaptopTouchBar'));
    // A start data sent right after the switch reaches the page.
    sendStart(fake, startData({ title: 'Touch Bar检测 3/3', url: '/inspection/touch-bar', code: InspectionAbilityCode.LaptopTouchBar }));
    expect(screen.getByRole('heading').textContent).toBe('Touch Bar检测 3/3');
    expect(listen.mock.calls.filter(([event]) => event === WindowEventName.InspectionStart)).toHaveLength(0);
    expect(fake.emitted.filter((e) => e.event === INSPECTION_READY_EVENT)).toHaveLength(1);
  });

  it('with a snapshot asked for, a failed snapshot is sent as an empty path', async () => {
    const fake = await readyHost();
    sendStart(fake, startData({ needScreenShot: true }));
    await screen.findByTestId('probe');
    fireEvent.click(screen.getByRole('button', { name: '异常' }));
    await waitFor(() => expect(completions(fake)).toEqual([[{ code: 'LaptopKeyboard', result: '2', screenShot: '' }]]));
  });

  it('without the pass button only "异常" is offered; a replacement footer replaces both', async () => {
    layoutOptions = { showPassBtn: false };
    const fake = await readyHost();
    sendStart(fake, startData());
    await screen.findByTestId('probe');
    expect(screen.queryByRole('button', { name: '正常' })).toBeNull();
    expect(screen.getByRole('button', { name: '异常' })).toBeTruthy();
  });

  it('a replacement footer stands instead of the default buttons; hide slides header and footer out', async () => {
    layoutOptions = { footer: <span>自定义</span>, hide: true };
    const fake = await readyHost();
    sendStart(fake, startData());
    await screen.findByTestId('probe');
    expect(screen.queryByRole('button', { name: '异常' })).toBeNull();
    expect(screen.getByText('自定义')).toBeTruthy();
    expect(document.querySelector('.kv-inspection-header.is-hidden')).not.toBeNull();
    expect(document.querySelector('.kv-inspection-footer.is-hidden')).not.toBeNull();
  });

  it.each([
    ['Escape closes the window and sends nothing', {}, true],
    ['with noEscapeClose Escape does nothing', { noEscapeClose: true }, false],
  ])('%s', async (_name, options, closes) => {
    layoutOptions = options;
    const fake = await readyHost();
    const close = vi.spyOn(fake.windows, 'close');
    sendStart(fake, startData());
    await screen.findByTestId('probe');
    const event = new KeyboardEvent('keydown', { code: 'Escape', key: 'Escape', cancelable: true });
    window.dispatchEvent(event);
    expect(close).toHaveBeenCalledTimes(closes ? 1 : 0);
    expect(event.defaultPrevented).toBe(closes);
    expect(completions(fake)).toEqual([]);
  });

  it('the close button closes this window and sends nothing', async () => {
    layoutOptions = { noEscapeClose: true };
    const fake = await readyHost();
    const close = vi.spyOn(fake.windows, 'close');
    sendStart(fake, startData());
    await screen.findByTestId('probe');
    fireEvent.click(screen.getByRole('button', { name: '关闭' }));
    expect(close).toHaveBeenCalledWith('inspection');
    expect(completions(fake)).toEqual([]);
  });

  it('the focus hint follows the window focus', async () => {
    const hasFocus = vi.spyOn(document, 'hasFocus').mockReturnValue(false);
    const fake = await readyHost();
    sendStart(fake, startData());
    await screen.findByTestId('probe');
    expect(screen.getByText('请先点击屏幕')).toBeTruthy();
    hasFocus.mockReturnValue(true);
    act(() => {
      window.dispatchEvent(new Event('focus'));
    });
    expect(screen.queryByText('请先点击屏幕')).toBeNull();
    hasFocus.mockRestore();
  });

  it('a window without start data offers a way out after 5 s: close button and Escape', async () => {
    vi.useFakeTimers();
    const fake = setupFakeBridge('inspection');
    const close = vi.spyOn(fake.windows, 'close');
    renderHost();
    act(() => vi.advanceTimersByTime(START_DATA_TIMEOUT_MS - 1));
    expect(screen.queryByRole('button', { name: '关闭' })).toBeNull();
    act(() => vi.advanceTimersByTime(1));
    expect(screen.getByText(/未收到检测数据/)).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: '关闭' }));
    window.dispatchEvent(new KeyboardEvent('keydown', { code: 'Escape' }));
    expect(close).toHaveBeenCalledTimes(2);
  });
});

describe('simpleConfirm without start data', () => {
  it('shows the data-error toast, logs and sends nothing', async () => {
    const fake = setupFakeBridge('inspection');
    let api: ReturnType<typeof useInspectionHost>['api'] | undefined;
    function Probe() {
      api = useInspectionHost().api;
      return null;
    }
    render(
      <MemoryRouter initialEntries={['/inspection/keyboard']} future={ROUTER_FUTURE}>
        <Probe />
      </MemoryRouter>,
    );
    await act(() => api!.simpleConfirm(true));
    expect(toastTexts()).toEqual(['数据异常，请关闭当前检测窗口，重新打开']);
    expect(logLines(fake)).toContain('error: inspection window simpleConfirm error -> /inspection/keyboard no windowData');
    expect(completions(fake)).toEqual([]);
  });
});
