import type { KelvraBridge } from './bridge-types';

/** The shell's bridge; a page outside the shell (or a test without a fake) has none. */
export function bridge(): KelvraBridge {
  const found = typeof window === 'undefined' ? undefined : window.__KELVRA__;
  if (!found) {
    throw new Error('the Kelvra shell bridge is not available');
  }
  return found;
}
