import { useEffect, useState } from 'react';
import { isTouchBarKey } from './touchBarKeys';

/** Lists every key-down of F1 to F12 (repeats included); other keys are left alone. */
export function useTouchBarKeys(): readonly string[] {
  const [keyCodes, setKeyCodes] = useState<readonly string[]>([]);
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (!isTouchBarKey(event.code)) return;
      event.stopPropagation();
      setKeyCodes((list) => [...list, event.code]);
    };
    window.addEventListener('keydown', onKeyDown);
    return () => window.removeEventListener('keydown', onKeyDown);
  }, []);
  return keyCodes;
}
