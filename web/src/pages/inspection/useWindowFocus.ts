import { useEffect, useState } from 'react';
import { takeWindowFocus } from '../../features/protocol/hostWindow';

/** Takes the focus once, then follows the window's focus and blur. */
export function useWindowFocus(): boolean {
  const [hasFocus, setHasFocus] = useState(() => document.hasFocus());
  useEffect(() => {
    const update = () => setHasFocus(document.hasFocus());
    window.addEventListener('focus', update);
    window.addEventListener('blur', update);
    takeWindowFocus();
    update();
    return () => {
      window.removeEventListener('focus', update);
      window.removeEventListener('blur', update);
    };
  }, []);
  return hasFocus;
}
