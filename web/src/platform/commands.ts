import { withBridge } from './bridge';
import type { BridgeEvent, Unlisten } from './bridge-types';

export function invoke(command: string, args?: Record<string, unknown>): Promise<string | null> {
  return withBridge((b) => b.invoke(command, args));
}

export function listen<P = unknown>(event: string, handler: (event: BridgeEvent<P>) => void): Promise<Unlisten> {
  return withBridge((b) => b.listen<P>(event, handler));
}

export function emit(event: string, payload?: unknown): Promise<void> {
  return withBridge((b) => b.emit(event, payload));
}

export function emitTo(label: string, event: string, payload?: unknown): Promise<void> {
  return withBridge((b) => b.emitTo(label, event, payload));
}
