import { withBridge } from './bridge';

export const facts = {
  appName: () => withBridge((b) => b.facts.appName()),
  appVersion: () => withBridge((b) => b.facts.appVersion()),
  osType: () => withBridge((b) => b.facts.osType()),
  osVersion: () => withBridge((b) => b.facts.osVersion()),
};

export function openUrl(url: string): Promise<void> {
  return withBridge((b) => b.openUrl(url));
}
