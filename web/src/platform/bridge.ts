import type { KelvraBridge } from './bridge-types';

export const NO_BRIDGE = 'the Kelvra shell bridge is not available';

function found(): KelvraBridge | undefined {
  return typeof window === 'undefined' ? undefined : window.__KELVRA__;
}

/**
 * Runs one asynchronous call on the shell's bridge. A page outside the shell (or a test
 * without a fake) has none: the call then rejects like any failed call, so callers handle
 * one failure path (a rejected promise), never a synchronous throw.
 */
export function withBridge<T>(call: (bridge: KelvraBridge) => Promise<T>): Promise<T> {
  const bridge = found();
  if (!bridge) return Promise.reject(new Error(NO_BRIDGE));
  try {
    return call(bridge);
  } catch (error) {
    return Promise.reject(error);
  }
}

/** The bridge for synchronous facts (the window's label); throws when there is none. */
export function bridge(): KelvraBridge {
  const bridge = found();
  if (!bridge) throw new Error(NO_BRIDGE);
  return bridge;
}
