import { bridge, withBridge } from './bridge';
import type { Unlisten, WindowId, WindowOptions } from './bridge-types';

export function currentWindowLabel(): string {
  return bridge().windows.currentLabel;
}

/** Resolves to the new window's id. */
export function createWindow(label: string, options: WindowOptions): Promise<WindowId> {
  return withBridge((b) => b.windows.createWindow(label, options));
}

export function closeWindow(label: string): Promise<void> {
  return withBridge((b) => b.windows.close(label));
}

export function showWindow(label: string): Promise<void> {
  return withBridge((b) => b.windows.show(label));
}

export function focusWindow(label: string): Promise<void> {
  return withBridge((b) => b.windows.focus(label));
}

export function onWindowDestroyed(handler: (label: string, id: WindowId) => void): Promise<Unlisten> {
  return withBridge((b) => b.windows.onDestroyed(handler));
}
