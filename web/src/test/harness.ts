import { installFakeBridge, type FakeBridge } from '../platform/fake';

/** A fake bridge that accepts log lines, as the back end does. */
export function setupFakeBridge(label = 'main'): FakeBridge {
  return installFakeBridge(label).onCommand('set_log', null);
}

/** The station log lines sent so far, as "level: text". */
export function logLines(fake: FakeBridge): string[] {
  return fake.calls('set_log').map((args) => `${args?.logType}: ${args?.context}`);
}

export function toastTexts(): string[] {
  return [...document.querySelectorAll('.kv-toast')].map((node) => node.textContent ?? '');
}

/**
 * Every toast shown from now on, in order. A toast removes itself after 2 s: a test that reads
 * the screen late on a busy machine would miss it, a record does not.
 */
export function recordToasts(): string[] {
  const shown: string[] = [];
  new MutationObserver((records) => {
    for (const record of records) {
      for (const node of record.addedNodes) {
        if (node instanceof Element) shown.push(...[...node.querySelectorAll('.kv-toast')].map((box) => box.textContent ?? ''));
      }
    }
  }).observe(document.body, { childList: true });
  return shown;
}

export function envelope(code: number, data?: unknown, resultMessage = ''): string {
  return JSON.stringify({ data, code, resultMessage });
}
