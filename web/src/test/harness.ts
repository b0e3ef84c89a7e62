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

export function envelope(code: number, data?: unknown, resultMessage = ''): string {
  return JSON.stringify({ data, code, resultMessage });
}
