import { bridge } from './bridge';
import type { Unlisten, WindowOptions } from './bridge-types';

export function currentWindowLabel(): string {
  return bridge().windows.currentLabel;
}

export function createWindow(label: string, options: WindowOptions): Promise<void> {
  return bridge().windows.createWindow(label, options);
}

export function closeWindow(label: string): Promise<void> {
  return bridge().windows.close(label);
}

export function showWindow(label: string): Promise<void> {
  return bridge().windows.show(label);
}

export function focusWindow(label: string): Promise<void> {
  return bridge().windows.focus(label);
}

export function onWindowDestroyed(handler: (label: string) => void): Promise<Unlisten> {
  return bridge().windows.onDestroyed(handler);
}
