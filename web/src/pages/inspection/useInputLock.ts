import { useEffect } from 'react';
import { wrappedInvoke } from '../../utils/wrappedInvoke';

/** Calls `lock` when the page starts and `unlock` when it is left; the outcomes are not looked at. */
export function useInputLock(lock: 'disable_mouse' | 'disable_keyboard', unlock: 'enable_mouse' | 'enable_keyboard'): void {
  useEffect(() => {
    void wrappedInvoke(lock);
    return () => void wrappedInvoke(unlock);
  }, [lock, unlock]);
}
