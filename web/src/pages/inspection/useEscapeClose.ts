import { useEffect } from 'react';
import { closeInspectionWindow } from '../../features/protocol/hostWindow';

/** While enabled, the Escape key anywhere in the window closes it (its default action suppressed). */
export function useEscapeClose(enabled: boolean): void {
  useEffect(() => {
    if (!enabled) return undefined;
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.code !== 'Escape') return;
      event.preventDefault();
      void closeInspectionWindow();
    };
    window.addEventListener('keydown', onKeyDown);
    return () => window.removeEventListener('keydown', onKeyDown);
  }, [enabled]);
}
