/**
 * An in-memory stand-in for the shell's bridge, used by tests: commands,
 * events, windows, files under a fake resource folder, HTTP and facts.
 */
import type {
  BridgeEvent,
  HttpRequestOptions,
  HttpResponse,
  KelvraBridge,
  Unlisten,
  WindowOptions,
  WriteBytesOptions,
} from './bridge-types';

export type CommandHandler = (args: Record<string, unknown> | undefined) => string | null | Promise<string | null>;
export type HttpHandler = (request: HttpRequestOptions) => HttpResponse | Promise<HttpResponse>;

export interface FakeFile {
  bytes: Uint8Array;
  ownerOnly: boolean;
}

export interface FakeFacts {
  appName: string;
  appVersion: string;
  osType: string;
  osVersion: string;
}

/** Normalises a resource-relative path and refuses what leaves the folder, as the shell does. */
export function resourcePath(path: string): string {
  if (path.startsWith('/') || path.includes('\\')) {
    throw new Error(`path outside the resource folder: ${path}`);
  }
  const parts = path.split('/').filter((part) => part !== '' && part !== '.');
  if (parts.length === 0 || parts.includes('..')) {
    throw new Error(`path outside the resource folder: ${path}`);
  }
  return parts.join('/');
}

export class FakeBridge implements KelvraBridge {
  readonly fileStore = new Map<string, FakeFile>();
  readonly folders = new Set<string>();
  readonly commands = new Map<string, CommandHandler>();
  readonly invocations: Array<{ command: string; args?: Record<string, unknown> }> = [];
  readonly emitted: Array<{ target?: string; event: string; payload?: unknown }> = [];
  readonly openedUrls: string[] = [];
  readonly httpRequests: HttpRequestOptions[] = [];
  readonly createdWindows = new Map<string, WindowOptions>();
  httpHandler: HttpHandler = (request) => {
    throw new Error(`no HTTP handler for ${request.url}`);
  };
  /** The shell's limit for one files.writeBytes call. */
  bytesLimit = 32 << 20;
  factValues: FakeFacts = { appName: 'Kelvra', appVersion: '2.1.4', osType: 'Darwin', osVersion: '14.5' };
  private readonly listeners = new Map<string, Set<(event: BridgeEvent) => void>>();
  private readonly destroyedHandlers = new Set<(label: string, id: number) => void>();
  private readonly windowIds = new Map<string, number>();
  private lastWindowId = 0;
  /** While set, destroyed notices wait in `heldDestroyed` until `releaseDestroyed` (a busy shell). */
  holdDestroyed = false;
  private readonly heldDestroyed: Array<{ label: string; id: number }> = [];

  readonly label: string;

  constructor(label = 'main') {
    this.label = label;
    this.windows.currentLabel = label;
  }

  // ---- commands and events
  async invoke(command: string, args?: Record<string, unknown>): Promise<string | null> {
    this.invocations.push({ command, args });
    const handler = this.commands.get(command);
    if (!handler) {
      throw `command ${command} not found`;
    }
    return handler(args);
  }

  /** Sets the handler of one command; a text reply is answered as is. */
  onCommand(command: string, reply: CommandHandler | string | null): this {
    this.commands.set(command, typeof reply === 'function' ? reply : () => reply);
    return this;
  }

  /** The commands called so far, by name. */
  calls(command: string): Array<Record<string, unknown> | undefined> {
    return this.invocations.filter((call) => call.command === command).map((call) => call.args);
  }

  async listen<P = unknown>(event: string, handler: (event: BridgeEvent<P>) => void): Promise<Unlisten> {
    const set = this.listeners.get(event) ?? new Set();
    this.listeners.set(event, set);
    const entry = handler as (event: BridgeEvent) => void;
    set.add(entry);
    return () => set.delete(entry);
  }

  /** Delivers an event to this page's listeners, as the shell would. */
  deliver(event: string, payload: unknown, windowLabel?: string): void {
    for (const handler of this.listeners.get(event) ?? []) {
      handler({ event, payload, windowLabel });
    }
  }

  async emit(event: string, payload?: unknown): Promise<void> {
    this.emitted.push({ event, payload });
    this.deliver(event, payload, this.label);
  }

  async emitTo(label: string, event: string, payload?: unknown): Promise<void> {
    this.emitted.push({ target: label, event, payload });
    if (label === this.label) this.deliver(event, payload, this.label);
  }

  // ---- windows
  readonly windows = {
    currentLabel: '',
    createWindow: async (label: string, options: WindowOptions) => {
      if (label === this.label || this.createdWindows.has(label)) {
        throw new Error(`a window labelled ${label} already exists`);
      }
      this.createdWindows.set(label, options);
      this.lastWindowId += 1;
      this.windowIds.set(label, this.lastWindowId);
      return this.lastWindowId;
    },
    close: async (label: string) => {
      if (this.createdWindows.delete(label)) {
        const id = this.windowIds.get(label) ?? 0;
        if (this.holdDestroyed) this.heldDestroyed.push({ label, id });
        else this.notifyDestroyed(label, id);
      }
    },
    show: async () => {},
    focus: async () => {},
    onDestroyed: async (handler: (label: string, id: number) => void): Promise<Unlisten> => {
      this.destroyedHandlers.add(handler);
      return () => this.destroyedHandlers.delete(handler);
    },
  };

  /** The id of the window open under the label. */
  windowId(label: string): number | undefined {
    return this.createdWindows.has(label) ? this.windowIds.get(label) : undefined;
  }

  /** Delivers the destroyed notices held back, in their order. */
  releaseDestroyed(): void {
    this.holdDestroyed = false;
    for (const { label, id } of this.heldDestroyed.splice(0)) this.notifyDestroyed(label, id);
  }

  private notifyDestroyed(label: string, id: number): void {
    for (const handler of this.destroyedHandlers) handler(label, id);
  }

  // ---- files
  readonly files = {
    exists: async (path: string) => {
      const key = resourcePath(path);
      return this.fileStore.has(key) || this.folders.has(key);
    },
    readText: async (path: string) => new TextDecoder().decode(this.readFile(path).bytes),
    readBytes: async (path: string) => this.readFile(path).bytes.slice(),
    writeText: async (path: string, text: string, options?: { ownerOnly?: boolean }) =>
      this.writeFile(path, new TextEncoder().encode(text), options?.ownerOnly ?? false),
    writeBytes: async (path: string, bytes: Uint8Array, options?: WriteBytesOptions) => {
      // The shell takes the view's bytes at the call and refuses more than its limit.
      if (bytes.byteLength > this.bytesLimit) throw `bytes are more than the limit of ${this.bytesLimit}`;
      const ownerOnly = options?.ownerOnly ?? false;
      if (!options?.append && options?.offset === undefined) return this.writeFile(path, bytes.slice(), ownerOnly);
      if (options.append && options.offset !== undefined) throw 'writeBytes takes `append` or `offset`, not both';
      const old = this.readFile(path).bytes;
      const at = options.append ? old.length : (options.offset as number);
      if (!Number.isInteger(at) || at < 0) throw 'writeBytes `offset` must be a whole number of bytes';
      if (at > old.length) throw `write \`${path}\` failed: offset ${at} is past the end of the file (${old.length} bytes)`;
      const joined = new Uint8Array(Math.max(old.length, at + bytes.length));
      joined.set(old);
      joined.set(bytes, at);
      this.writeFile(path, joined, ownerOnly || this.readFile(path).ownerOnly);
    },
    mkdir: async (path: string, options?: { recursive?: boolean }) => {
      const key = resourcePath(path);
      const parent = parentOf(key);
      if (!options?.recursive && parent && !this.folders.has(parent)) {
        throw new Error(`no such folder: ${parent}`);
      }
      for (let folder: string | undefined = key; folder; folder = parentOf(folder)) this.folders.add(folder);
    },
    rename: async (path: string, to: string) => {
      const from = resourcePath(path);
      const target = resourcePath(to);
      const file = this.fileStore.get(from);
      if (!file) throw `rename \`${path}\` failed: No such file or directory`;
      if (this.fileStore.has(target) || this.folders.has(target)) throw `rename \`${path}\` failed: File exists`;
      const parent = parentOf(target);
      if (parent && !this.folders.has(parent)) throw `rename \`${path}\` failed: No such file or directory`;
      this.fileStore.delete(from);
      this.fileStore.set(target, file);
    },
    remove: async (path: string, options?: { recursive?: boolean }) => {
      const key = resourcePath(path);
      if (this.fileStore.delete(key)) return;
      if (!this.folders.has(key)) throw new Error(`no such file or folder: ${key}`);
      const inside = [...this.fileStore.keys(), ...this.folders].filter((p) => p.startsWith(`${key}/`));
      if (inside.length > 0 && !options?.recursive) throw new Error(`folder not empty: ${key}`);
      for (const p of inside) {
        this.fileStore.delete(p);
        this.folders.delete(p);
      }
      this.folders.delete(key);
    },
  };

  /** Puts a file into the fake resource folder (with its folders). */
  putFile(path: string, content: string | Uint8Array, ownerOnly = false): this {
    const bytes = typeof content === 'string' ? new TextEncoder().encode(content) : content;
    const key = resourcePath(path);
    for (let folder = parentOf(key); folder; folder = parentOf(folder)) this.folders.add(folder);
    this.fileStore.set(key, { bytes, ownerOnly });
    return this;
  }

  fileText(path: string): string | undefined {
    const file = this.fileStore.get(resourcePath(path));
    return file && new TextDecoder().decode(file.bytes);
  }

  private readFile(path: string): FakeFile {
    const file = this.fileStore.get(resourcePath(path));
    if (!file) throw new Error(`no such file: ${path}`);
    return file;
  }

  private writeFile(path: string, bytes: Uint8Array, ownerOnly: boolean): void {
    const key = resourcePath(path);
    const parent = parentOf(key);
    if (parent && !this.folders.has(parent)) throw new Error(`no such folder: ${parent}`);
    this.fileStore.set(key, { bytes, ownerOnly });
  }

  // ---- HTTP, facts, URLs
  async httpRequest(options: HttpRequestOptions): Promise<HttpResponse> {
    this.httpRequests.push(options);
    return this.httpHandler(options);
  }

  readonly facts = {
    appName: async () => this.factValues.appName,
    appVersion: async () => this.factValues.appVersion,
    osType: async () => this.factValues.osType,
    osVersion: async () => this.factValues.osVersion,
  };

  async openUrl(url: string): Promise<void> {
    this.openedUrls.push(url);
  }
}

function parentOf(path: string): string | undefined {
  const cut = path.lastIndexOf('/');
  return cut > 0 ? path.slice(0, cut) : undefined;
}

/** Installs a fresh fake as `window.__KELVRA__` and returns it. */
export function installFakeBridge(label = 'main'): FakeBridge {
  const fake = new FakeBridge(label);
  window.__KELVRA__ = fake;
  return fake;
}
