/** Faults injected by tests for the failure paths, consumed call by call. */

export const FAULT_KINDS = new Set(['fail', 'delay', 'garbage', 'empty', 'http-error', 'drop']);

export class FaultTable {
  constructor() {
    this.entries = [];
  }

  /** Adds a fault for the next `count` calls of a path (a path ending in "*" is a prefix). */
  add({ path, kind, count = 1, delayMs = 0, code = 500, resultMessage = '服务异常，请稍后再试' }) {
    if (typeof path !== 'string' || !path.startsWith('/')) throw new Error('fault path must start with "/"');
    if (!FAULT_KINDS.has(kind)) throw new Error(`fault kind must be one of ${[...FAULT_KINDS].join(', ')}`);
    if (!Number.isInteger(count) || count < 1) throw new Error('fault count must be a positive integer');
    this.entries.push({ path, kind, remaining: count, delayMs, code, resultMessage });
  }

  /** Takes the fault for this call of the path, if one is left. */
  take(pathname) {
    const entry = this.entries.find((fault) => fault.remaining > 0 && pathMatches(fault.path, pathname));
    if (!entry) return undefined;
    entry.remaining -= 1;
    this.entries = this.entries.filter((fault) => fault.remaining > 0);
    return entry;
  }

  clear() {
    this.entries = [];
  }
}

function pathMatches(pattern, pathname) {
  return pattern.endsWith('*') ? pathname.startsWith(pattern.slice(0, -1)) : pattern === pathname;
}
