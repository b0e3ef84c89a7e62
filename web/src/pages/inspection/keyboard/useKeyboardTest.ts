import { useEffect, useRef, useState } from 'react';
import {
  clearHighlight,
  expireKey,
  HIGHLIGHT_AFTER_RELEASE_MS,
  normalizeKeyCode,
  pressKey,
  releaseStartsUnhighlight,
  SECOND_PRESS_WINDOW_MS,
  type KeyStates,
} from './pressRules';

export interface KeyboardTestState {
  states: KeyStates;
  keyCodes: string[];
}

/** Follows every key-down and key-up of the window; no key does anything else meanwhile. */
export function useKeyboardTest(): KeyboardTestState {
  const [view, setView] = useState<KeyboardTestState>({ states: {}, keyCodes: [] });

  // The handlers read and write the latest state at once; React gets a copy to draw.
  const latest = useRef(view);
  const timers = useRef(new Map<string, number>());

  useEffect(() => {
    const pending = timers.current;
    const commit = (next: Partial<KeyboardTestState>) => {
      latest.current = { ...latest.current, ...next };
      setView(latest.current);
    };
    const cancelTimer = (code: string) => {
      window.clearTimeout(pending.get(code));
      pending.delete(code);
    };
    const startTimer = (code: string, ms: number, change: (states: KeyStates) => KeyStates) => {
      pending.set(
        code,
        window.setTimeout(() => {
          pending.delete(code);
          commit({ states: change(latest.current.states) });
        }, ms),
      );
    };
    const codeOf = (event: KeyboardEvent) => normalizeKeyCode(event.code || event.key);

    const onKeyDown = (event: KeyboardEvent) => {
      event.stopPropagation();
      event.preventDefault();
      if (event.repeat) return;
      const code = codeOf(event);
      cancelTimer(code);
      const { states, startExpiry } = pressKey(latest.current.states, code);
      commit({ states, keyCodes: [...latest.current.keyCodes, code] });
      if (startExpiry) startTimer(code, SECOND_PRESS_WINDOW_MS, (current) => expireKey(current, code));
    };
    const onKeyUp = (event: KeyboardEvent) => {
      event.stopPropagation();
      event.preventDefault();
      const code = codeOf(event);
      if (!releaseStartsUnhighlight(latest.current.states, code)) return;
      cancelTimer(code);
      startTimer(code, HIGHLIGHT_AFTER_RELEASE_MS, (current) => clearHighlight(current, code));
    };

    window.addEventListener('keydown', onKeyDown, true);
    window.addEventListener('keyup', onKeyUp, true);
    return () => {
      window.removeEventListener('keydown', onKeyDown, true);
      window.removeEventListener('keyup', onKeyUp, true);
      for (const timer of pending.values()) window.clearTimeout(timer);
      pending.clear();
    };
  }, []);

  return view;
}
