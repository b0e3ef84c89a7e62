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

/** The codes pressed so far, in order. */
export function useKeyCodes(store: KeyPressStore): readonly string[] {
  const subscribe = useCallback((listener: () => void) => store.subscribeCodes(listener), [store]);
  useSyncExternalStore(subscribe, () => store.codesCount());
  return store.keyCodes();
}
