/**
 * The shape of `window.__KELVRA__`, the one global that the window shell injects
 * at document start. Only the modules of this folder touch it.
 */

export type JsonValue = null | boolean | number | string | JsonValue[] | { [key: string]: JsonValue };

/** What a listener receives for every event. */
export interface BridgeEvent<P = unknown> {
  event: string;
  payload: P;
  /** The label of the window that emitted the event, when a window did. */
  windowLabel?: string;
}

export type Unlisten = () => void;

export interface WindowOptions {
  url: string;
  title?: string;
  width?: number;
  height?: number;
  decorations?: boolean;
  alwaysOnTop?: boolean;
  fullscreen?: boolean;
  focus?: boolean;
  resizable?: boolean;
}

/**
 * The shell's number of one window, never given again in the process: windows that share a
 * label one after the other (an old and a new inspection window) are told apart by it.
 */
export type WindowId = number;

export interface BridgeWindows {
  /** The label of the window that runs this page. */
  readonly currentLabel: string;
  /** Resolves to the new window's id once it exists; rejects when it cannot be made (e.g. the label is already open). */
  createWindow(label: string, options: WindowOptions): Promise<WindowId>;
  close(label: string): Promise<void>;
  show(label: string): Promise<void>;
  focus(label: string): Promise<void>;
  /** Calls the handler with the label and the id of every window that is destroyed. */
  onDestroyed(handler: (label: string, id: WindowId) => void): Promise<Unlisten>;
}

/**
 * Where `writeBytes` puts the bytes: by default it replaces the file; `append` adds them after
 * the end of an existing regular file; `offset` writes them over an existing regular file from
 * that byte, which may be at most the file's length (no holes). Not both.
 */
export interface WriteBytesOptions {
  ownerOnly?: boolean;
  append?: boolean;
  offset?: number;
}

/** Files under the resource folder; every path is relative to it. */
export interface BridgeFiles {
  exists(path: string): Promise<boolean>;
  readText(path: string): Promise<string>;
  readBytes(path: string): Promise<Uint8Array>;
  writeText(path: string, text: string, options?: { ownerOnly?: boolean }): Promise<void>;
  writeBytes(path: string, bytes: Uint8Array, options?: WriteBytesOptions): Promise<void>;
  mkdir(path: string, options?: { recursive?: boolean }): Promise<void>;
  remove(path: string, options?: { recursive?: boolean }): Promise<void>;
  /** Gives a regular file a new name; rejects when the new name is taken (nothing is replaced). */
  rename(path: string, to: string): Promise<void>;
}

export interface HttpRequestOptions {
  url: string;
  method: string;
  headers?: Record<string, string>;
  query?: Record<string, string>;
  /** The request body as text (the client sends JSON text). */
  body?: string;
  timeoutSeconds?: number;
}

export interface HttpResponse {
  status: number;
  headers: Record<string, string>;
  /** The reply body as text. */
  body: string;
}

export interface BridgeFacts {
  appName(): Promise<string>;
  appVersion(): Promise<string>;
  /** "Darwin", "Windows_NT" or "Linux". */
  osType(): Promise<string>;
  osVersion(): Promise<string>;
}

export interface KelvraBridge {
  /** Resolves with the reply text (null for commands without a reply); rejects with the rejection text. */
  invoke(command: string, args?: Record<string, unknown>): Promise<string | null>;
  listen<P = unknown>(event: string, handler: (event: BridgeEvent<P>) => void): Promise<Unlisten>;
  /** To the back end and every window. */
  emit(event: string, payload?: unknown): Promise<void>;
  /** To one window. */
  emitTo(label: string, event: string, payload?: unknown): Promise<void>;
  windows: BridgeWindows;
  files: BridgeFiles;
  /** Native HTTP; refused before any connection unless the URL matches the allowed patterns. */
  httpRequest(options: HttpRequestOptions): Promise<HttpResponse>;
  facts: BridgeFacts;
  openUrl(url: string): Promise<void>;
}

declare global {
  interface Window {
    __KELVRA__?: KelvraBridge;
  }
}
