import { useCallback, useEffect, useState, useSyncExternalStore } from 'react';
import { KeyPressStore } from './keyPressStore';
import { normalizeKeyCode, type KeyActiveData } from './pressRules';

/** Follows every key-down and key-up of the window; no key does anything else meanwhile. */
export function useKeyboardTest(): KeyPressStore {
  const [store] = useState(() => new KeyPressStore());

  useEffect(() => {
    const codeOf = (event: KeyboardEvent) => normalizeKeyCode(event.code || event.key);
    const onKeyDown = (event: KeyboardEvent) => {
      event.stopPropagation();
      event.preventDefault();
      if (!event.repeat) store.press(codeOf(event));
    };
    const onKeyUp = (event: KeyboardEvent) => {
      event.stopPropagation();
      event.preventDefault();
      store.release(codeOf(event));
    };
    window.addEventListener('keydown', onKeyDown, true);
    window.addEventListener('keyup', onKeyUp, true);
    return () => {
      window.removeEventListener('keydown', onKeyDown, true);
      window.removeEventListener('keyup', onKeyUp, true);
      store.stopTimers();
    };
  }, [store]);

  return store;
}

/** The press state of one key code; only a change of this key redraws the caller. */
export function useKeyState(store: KeyPressStore, code: string): KeyActiveData | undefined {
  const subscribe = useCallback((listener: () => void) => store.subscribeKey(code, listener), [store, code]);
  return useSyncExternalStore(subscribe, () => store.stateOf(code));
}

/**
 * `listener`, called in the task after the next frame (once however often it was asked for
 * meanwhile); `cancel` drops a pending call.
 */
function afterNextFrame(listener: () => void): { call: () => void; cancel: () => void } {
  let frame: number | undefined;
  let timer: number | undefined;
  const run = () => {
    frame = timer = undefined;
    listener();
  };
  return {
    call: () => {
      if (frame === undefined) frame = requestAnimationFrame(() => (timer = window.setTimeout(run, 0)));
    },
    cancel: () => {
      if (frame !== undefined) cancelAnimationFrame(frame);
      window.clearTimeout(timer);
      frame = timer = undefined;
    },
  };
}

/**
 * The codes pressed so far, in order, redrawn in the task after the frame that paints the
 * pressed key: drawn in that same frame, the list made it take about half as long again
 * (bench/inspection_window.sh), and the list may well follow a frame later.
 */
export function useKeyCodes(store: KeyPressStore): readonly string[] {
  const subscribe = useCallback(
    (listener: () => void) => {
      const deferred = afterNextFrame(listener);
      const unsubscribe = store.subscribeCodes(deferred.call);
      return () => {
        deferred.cancel();
        unsubscribe();
      };
    },
    [store],
  );
  useSyncExternalStore(subscribe, () => store.codesCount());
  return store.keyCodes();
}
