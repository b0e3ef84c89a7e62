import { act, fireEvent, screen } from '@testing-library/react';
import { Profiler } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { InspectionAbilityCode, InspectionItemResult, OSType } from '../../../types/enums';
import { renderTestPage } from '../testing/renderTestPage';
import { KeyboardTest } from './KeyboardPage';
import { KeyPressStore } from './keyPressStore';
import { KeyLayoutFunction, KeyLayoutMacUS, KeyLayoutNumeric, KeyLayoutWin, layoutCodes } from './layouts';
import { clearHighlight, hiddenKeyCodes, keyFill, pressKey, releaseStartsUnhighlight, type KeyActiveData } from './pressRules';

describe('press rules', () => {
  it('first press: count 1 with the expiry timer; second: count 2; further: highlight; release clears the highlight', () => {
    let state: KeyActiveData | undefined;
    const steps: Array<[string, boolean, boolean]> = [];
    for (let press = 0; press < 3; press += 1) {
      const outcome = pressKey(state);
      state = outcome.next;
      steps.push([keyFill(state), outcome.startExpiry, releaseStartsUnhighlight(state)]);
    }
    expect(steps).toEqual([
      ['once', true, false],
      ['tested', false, false],
      ['highlight', false, true],
    ]);
    expect(keyFill(clearHighlight(state!))).toBe('tested');
  });

  it.each([
    [OSType.Mac, [InspectionAbilityCode.LaptopTouchBar], 12],
    [OSType.Mac, [InspectionAbilityCode.LaptopKeyboard], 0],
    [OSType.Windows, [InspectionAbilityCode.LaptopTouchBar], 0],
    [OSType.Mac, undefined, 0],
  ])('hidden codes on %s with items %j: %i', (osType, codes, count) => {
    const items = codes?.map((code) => ({ code, name: '', isAuto: false, isOpen: false, result: InspectionItemResult.Unknown }));
    expect(hiddenKeyCodes(osType, items).size).toBe(count);
  });
});

describe('key press store', () => {
  beforeEach(() => vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'requestAnimationFrame', 'cancelAnimationFrame'] }));
  afterEach(() => vi.useRealTimers());

  it('tells a change only to the listeners of the key that changed, and to the list of codes', () => {
    const store = new KeyPressStore();
    const heard: string[] = [];
    for (const code of ['KeyA', 'KeyB']) store.subscribeKey(code, () => heard.push(code));
    store.subscribeCodes(() => heard.push('codes'));
    store.press('KeyA');
    store.press('KeyA');
    store.press('KeyA');
    store.release('KeyA');
    vi.advanceTimersByTime(100);
    expect(heard).toEqual(['codes', 'KeyA', 'codes', 'KeyA', 'codes', 'KeyA', 'KeyA']);
    expect(store.stateOf('KeyA')).toEqual({ count: 2, highlight: false });
    expect(store.stateOf('KeyB')).toBeUndefined();
    expect(store.keyCodes()).toEqual(['KeyA', 'KeyA', 'KeyA']);
  });
});

describe('layouts', () => {
  it.each([
    ['macOS', 76, [KeyLayoutMacUS]],
    ['Windows', 103, [KeyLayoutWin, KeyLayoutFunction, KeyLayoutNumeric]],
  ])('%s holds %i distinct codes, each once', (_name, count, layouts) => {
    const codes = layouts.flatMap(layoutCodes);
    expect(new Set(codes).size).toBe(codes.length);
    expect(codes.length).toBe(count);
  });
});

function press(code: string, options: KeyboardEventInit = {}) {
  act(() => {
    window.dispatchEvent(new KeyboardEvent('keydown', { code, key: code, cancelable: true, ...options }));
  });
}

function release(code: string) {
  act(() => {
    window.dispatchEvent(new KeyboardEvent('keyup', { code, key: code, cancelable: true }));
  });
}

const fillOf = (code: string) => {
  const node = document.querySelector(`[data-code="${code}"]`);
  return node?.className.match(/kv-key-fill-(\w+)/)?.[1];
};
/** One animation frame of the fake timers. */
const FRAME_MS = 16;
const listedNow = () => screen.getByTestId('key-codes').textContent;
/** The listed codes, once the list has caught up (in the frame after the key's frame). */
const codesText = () => {
  act(() => vi.advanceTimersByTime(2 * FRAME_MS));
  return listedNow();
};

describe('keyboard test page', () => {
  beforeEach(() => vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'requestAnimationFrame', 'cancelAnimationFrame'] }));
  afterEach(() => vi.useRealTimers());

  it('two presses within 2 s make a key green; a held key counts once; a further press flashes it red', () => {
    renderTestPage(<KeyboardTest osType={OSType.Mac} />);
    press('KeyA');
    expect(fillOf('KeyA')).toBe('once');
    press('KeyA', { repeat: true });
    release('KeyA');
    act(() => vi.advanceTimersByTime(1900));
    press('KeyA');
    expect(fillOf('KeyA')).toBe('tested');
    act(() => vi.advanceTimersByTime(5000));
    expect(fillOf('KeyA')).toBe('tested');

    press('KeyA');
    expect(fillOf('KeyA')).toBe('highlight');
    act(() => vi.advanceTimersByTime(500));
    expect(fillOf('KeyA')).toBe('highlight');
    release('KeyA');
    act(() => vi.advanceTimersByTime(99));
    expect(fillOf('KeyA')).toBe('highlight');
    act(() => vi.advanceTimersByTime(1));
    expect(fillOf('KeyA')).toBe('tested');
    expect(codesText()).toBe('KeyA KeyA KeyA');
  });

  it('a press paints its key at once and lists its code after that frame', () => {
    renderTestPage(<KeyboardTest osType={OSType.Mac} />);
    press('KeyA');
    expect(fillOf('KeyA')).toBe('once');
    expect(listedNow()).toBe('');
    expect(codesText()).toBe('KeyA');
  });

  it('presses, releases and the list repaint the page without a React render', () => {
    const commits: string[] = [];
    renderTestPage(
      <Profiler id="keyboard" onRender={(_id, phase) => commits.push(phase)}>
        <KeyboardTest osType={OSType.Mac} />
      </Profiler>,
    );
    commits.length = 0;
    for (const code of ['KeyA', 'KeyA', 'KeyA']) {
      press(code);
      release(code);
    }
    act(() => vi.advanceTimersByTime(2500));
    expect(fillOf('KeyA')).toBe('tested');
    expect(listedNow()).toBe('KeyA KeyA KeyA');
    expect(commits).toEqual([]);
  });

  it('presses 2.5 s apart leave the key untested and are both listed; unknown codes only appear in the list', () => {
    renderTestPage(<KeyboardTest osType={OSType.Mac} />);
    press('KeyB');
    act(() => vi.advanceTimersByTime(1999));
    expect(fillOf('KeyB')).toBe('once');
    act(() => vi.advanceTimersByTime(1));
    expect(fillOf('KeyB')).toBe('untested');
    act(() => vi.advanceTimersByTime(500));
    press('KeyB');
    expect(fillOf('KeyB')).toBe('once');
    press('AudioVolumeMute');
    expect(codesText()).toBe('KeyB KeyB AudioVolumeMute');
  });

  it('lists a long run of codes in order, single spaces between them', () => {
    renderTestPage(<KeyboardTest osType={OSType.Mac} />);
    const codes = Array.from({ length: 120 }, (_, i) => `Digit${i % 10}`);
    for (const code of codes) press(code);
    expect(codesText()).toBe(codes.join(' '));
  });

  it('Escape is marked and does not close; the command keys arrive under their X names', () => {
    const { fake } = renderTestPage(<KeyboardTest osType={OSType.Mac} />);
    const close = vi.spyOn(fake.windows, 'close');
    const escape = new KeyboardEvent('keydown', { code: 'Escape', key: 'Escape', cancelable: true });
    act(() => {
      window.dispatchEvent(escape);
    });
    expect(escape.defaultPrevented).toBe(true);
    expect(close).not.toHaveBeenCalled();
    expect(fillOf('Escape')).toBe('once');
    press('OSLeft');
    expect(fillOf('MetaLeft')).toBe('once');
  });

  it('with a Touch Bar item F1 to F12 are blank and stay uncoloured, but are listed', () => {
    const items = [{ code: InspectionAbilityCode.LaptopTouchBar, name: '', isAuto: false, isOpen: false, result: InspectionItemResult.Unknown }];
    renderTestPage(<KeyboardTest osType={OSType.Mac} />, { inspectionItems: items });
    press('F1');
    press('F1');
    expect(document.querySelector('[data-code="F1"]')).toBeNull();
    expect(document.querySelectorAll('.kv-key-mini-height')[1].textContent).toBe('');
    expect(codesText()).toBe('F1 F1');
  });

  it('locks the keyboard while shown and unlocks it when left, leaving no timer behind', () => {
    const { fake, view } = renderTestPage(<KeyboardTest osType={OSType.Windows} />);
    expect(fake.calls('disable_keyboard')).toHaveLength(1);
    press('NumpadAdd');
    expect(fillOf('NumpadAdd')).toBe('once');
    view.unmount();
    expect(fake.calls('enable_keyboard')).toHaveLength(1);
    expect(vi.getTimerCount()).toBe(0);
  });

  it('draws the notice of the OS type and the pass and fail buttons', () => {
    const { api } = renderTestPage(<KeyboardTest osType={OSType.Windows} />);
    expect(screen.getByText('检测Fn键需要与功能键组合, Win键需要与Ctrl键组合')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: '正常' }));
    expect(api.simpleConfirm).toHaveBeenCalledWith(true);
  });
});
