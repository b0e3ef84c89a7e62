import { bridge } from './bridge';

export const facts = {
  appName: () => bridge().facts.appName(),
  appVersion: () => bridge().facts.appVersion(),
  osType: () => bridge().facts.osType(),
  osVersion: () => bridge().facts.osVersion(),
};

export function openUrl(url: string): Promise<void> {
  return bridge().openUrl(url);
}
