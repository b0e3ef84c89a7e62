import { act, renderHook, waitFor } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { FakeBridge } from '../../platform/fake';
import { logLines, setupFakeBridge, toastTexts } from '../../test/harness';
import { InspectionAbilityCode as C, InspectionItemResult as R, WindowEventName } from '../../types/enums';
import type { InspectionAbilityItem, ManualResultMap } from '../inspection/types';
import type { InspectionWindowCompleteData, InspectionWindowStartData } from './types';
import { useInspectionOpener } from './useInspectionOpener';
import { DESTROY_FALLBACK_MS, INSPECTION_READY_EVENT, READY_FALLBACK_MS } from './windowEvents';

const CODES = [C.LaptopKeyboard, C.LaptopTouchPanel, C.LaptopLoudSpeaker];

/** A stand-in of the model: rows of three items whose results follow the stored results. */
function useModelAndOpener(initial: ManualResultMap, codes: C[], onReset: () => void) {
  const [results, setResults] = useState<ManualResultMap>(initial);
  const items: InspectionAbilityItem[] = codes.map((code) => ({
    code,
    name: code,
    isAuto: false,
    isOpen: true,
    result: results[code]?.result ?? R.Unknown,
  }));
  const onInspection = useInspectionOpener({
    inspectionItems: items,
    setManualInspectionResults: (next, merge) => setResults((old) => (merge ? { ...old, ...next } : next)),
    printScreenAppCodes: 'LaptopKeyboard',
    onResetReportCreated: onReset,
    upload: (path) => `https://oss/${path}`,
  });
  return { results, items, onInspection };
}

function setup(initial: ManualResultMap = {}, codes = CODES) {
  const fake = setupFakeBridge('main');
  const onReset = vi.fn();
  const hook = renderHook(() => useModelAndOpener(initial, codes, onReset));
  return { fake, onReset, hook };
}

/**
 * A series opened on fake timers. The fake resolves a close of a missing window, so the opener
 * first waits the destruction fallback; the start data has been sent once when this returns.
 */
async function openedOnFakeTimers() {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
  const opened = setup();
  const opening = opened.hook.result.current.onInspection();
  await act(() => vi.advanceTimersByTimeAsync(DESTROY_FALLBACK_MS));
  await act(() => opening);
  return opened;
}

function sentStarts(fake: FakeBridge): InspectionWindowStartData[] {
  return fake.emitted
    .filter((e) => e.event === WindowEventName.InspectionStart && e.target === 'inspection')
    .map((e) => e.payload as InspectionWindowStartData);
}

function signalReady(fake: FakeBridge) {
  act(() => fake.deliver(INSPECTION_READY_EVENT, { label: 'inspection' }, 'inspection'));
}

function complete(fake: FakeBridge, entries: InspectionWindowCompleteData[]) {
  act(() => fake.deliver(WindowEventName.InspectionComplete, entries, 'inspection'));
}

const tested = (result: R) => ({ result, inspectionDt: 1 });

afterEach(() => vi.useRealTimers());

describe('useInspectionOpener', () => {
  it('a series: opens the window, sends the start data once the window listens, walks on and closes after the last', async () => {
    const { fake, hook } = setup();
    await act(() => hook.result.current.onInspection());
    expect(fake.createdWindows.get('inspection')).toEqual({
      url: '/inspection/keyboard',
      decorations: false,
      alwaysOnTop: true,
      fullscreen: true,
      focus: true,
      resizable: false,
    });
    expect(sentStarts(fake)).toEqual([]);
    signalReady(fake);
    expect(sentStarts(fake).map((s) => [s.title, s.needScreenShot])).toEqual([['键盘检测 1/3', true]]);

    complete(fake, [{ code: C.LaptopKeyboard, result: R.UnPass, screenShot: 'snapshot/snapshot-9.png' }]);
    expect(hook.result.current.results.LaptopKeyboard).toMatchObject({
      result: R.UnPass,
      screenShotUrl: 'https://oss/snapshot/snapshot-9.png',
    });
    expect(sentStarts(fake).map((s) => s.title)).toEqual(['键盘检测 1/3', '触控板检测 2/3']);

    complete(fake, [{ code: C.LaptopTouchPanel, result: R.Pass }]);
    complete(fake, [
      { code: C.LaptopLoudSpeaker, result: R.Pass },
      { code: C.LaptopMic, result: R.Pass, micSoundFile: 'inspection/mic.wav' },
    ]);
    expect(hook.result.current.results.LaptopMic?.micSoundFileUrl).toBe('https://oss/inspection/mic.wav');
    expect(sentStarts(fake)).toHaveLength(3);
    expect(fake.createdWindows.has('inspection')).toBe(false);
    expect(logLines(fake)).toContain('info: onInspectionComplete -> isLatest close window');
    expect(logLines(fake)).toContain('info: onInspection -> item: undefined needClear: undefined');
  });

  it('without a ready signal the start data goes after the fallback time, and again on a late signal', async () => {
    const { fake } = await openedOnFakeTimers();
    await act(() => vi.advanceTimersByTimeAsync(READY_FALLBACK_MS - 1));
    expect(sentStarts(fake)).toHaveLength(0);
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(sentStarts(fake)).toHaveLength(1);
    signalReady(fake);
    signalReady(fake);
    expect(sentStarts(fake)).toHaveLength(2);
  });

  it('the old window\'s destroyed notice that arrives after the new window was made leaves the new window its start data', async () => {
    const { fake, hook } = setup();
    await act(() => hook.result.current.onInspection());
    signalReady(fake);
    expect(sentStarts(fake)).toHaveLength(1);
    const oldWindow = fake.windowId('inspection');

    // A busy shell: the old window's notice comes only after the new window exists.
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    fake.holdDestroyed = true;
    const opening = hook.result.current.onInspection(undefined, true);
    await act(() => vi.advanceTimersByTimeAsync(DESTROY_FALLBACK_MS));
    await act(() => opening);
    const newWindow = fake.windowId('inspection');
    expect(newWindow).not.toBe(oldWindow);
    act(() => fake.releaseDestroyed());
    expect(fake.calls('enable_keyboard')).toHaveLength(1);
    signalReady(fake);
    expect(sentStarts(fake).map((s) => s.title)).toEqual(['键盘检测 1/3', '键盘检测 1/3']);
  });

  it('the new window\'s own end cancels its delivery', async () => {
    const { fake } = await openedOnFakeTimers();
    await act(() => fake.windows.close('inspection'));
    await act(() => vi.advanceTimersByTimeAsync(READY_FALLBACK_MS));
    signalReady(fake);
    expect(sentStarts(fake)).toEqual([]);
    expect(fake.calls('enable_mouse')).toHaveLength(1);
  });

  it('"继续检测" starts at the first untested item; a card click tests that item alone and closes', async () => {
    const { fake, hook } = setup({ LaptopKeyboard: tested(R.Pass) });
    await act(() => hook.result.current.onInspection());
    signalReady(fake);
    expect(sentStarts(fake)[0].title).toBe('触控板检测 2/3');

    const keyboard = hook.result.current.items[0];
    await act(() => hook.result.current.onInspection(keyboard));
    signalReady(fake);
    expect(sentStarts(fake)[1].title).toBe('键盘检测 1/3');
    complete(fake, [{ code: C.LaptopKeyboard, result: R.UnPass }]);
    expect(fake.createdWindows.has('inspection')).toBe(false);
    expect(sentStarts(fake)).toHaveLength(2);
    expect(logLines(fake)).toContain('info: onInspectionComplete -> singleInspection close window');
  });

  it('"重新检测" empties the results, resets the report and starts with the first item', async () => {
    const { fake, hook, onReset } = setup({ LaptopKeyboard: tested(R.Pass), LaptopTouchPanel: tested(R.UnPass) });
    await act(() => hook.result.current.onInspection(undefined, true));
    signalReady(fake);
    expect(hook.result.current.results).toEqual({});
    expect(onReset).toHaveBeenCalledTimes(1);
    expect(sentStarts(fake)[0].title).toBe('键盘检测 1/3');
    complete(fake, [{ code: C.LaptopKeyboard, result: R.Pass }]);
    expect(sentStarts(fake)[1].title).toBe('触控板检测 2/3');
  });

  it('an open window is closed and gone before the new one is made; every destruction restores the inputs', async () => {
    const { fake, hook } = setup();
    await act(() => hook.result.current.onInspection());
    const order: string[] = [];
    const create = fake.windows.createWindow;
    vi.spyOn(fake.windows, 'createWindow').mockImplementation((label, options) => {
      order.push('create');
      return create(label, options);
    });
    await fake.windows.onDestroyed(() => order.push('destroyed'));
    await act(() => hook.result.current.onInspection(undefined, true));
    expect(order).toEqual(['destroyed', 'create']);
    expect(fake.calls('enable_keyboard')).toHaveLength(1);
    expect(fake.calls('enable_mouse')).toHaveLength(1);
    expect(fake.emitted.filter((e) => e.event === 'stop_usb_event')).toHaveLength(1);

    await act(() => fake.windows.close('inspection'));
    expect(fake.calls('enable_keyboard')).toHaveLength(2);
  });

  it('a window that cannot be made: error log and toast, nothing sent', async () => {
    const { fake, hook } = setup();
    vi.spyOn(fake.windows, 'createWindow').mockRejectedValue(new Error('no display'));
    await act(() => hook.result.current.onInspection());
    signalReady(fake);
    expect(toastTexts()).toEqual(['窗口打开失败，请重试！']);
    expect(logLines(fake)).toContain('error: onInspection -> open inspection window error {"name":"Error","message":"no display"}');
    expect(sentStarts(fake)).toEqual([]);
  });

  it('nothing left to test: error log and no window', async () => {
    const { fake, hook } = setup({ LaptopKeyboard: tested(R.Pass) }, [C.LaptopKeyboard]);
    await act(() => hook.result.current.onInspection());
    expect(logLines(fake)).toContain('error: onInspection -> windowStartData is null');
    await waitFor(() => expect(fake.createdWindows.size).toBe(0));
  });
});
