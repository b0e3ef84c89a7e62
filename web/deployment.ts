import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { resolve } from 'node:path';

/** Reads config/deployment.<name>.json, chosen by KELVRA_DEPLOYMENT (default "dev"). */
export function readDeploymentSettings(name = process.env.KELVRA_DEPLOYMENT || 'dev'): unknown {
  if (!/^[A-Za-z0-9_-]+$/.test(name)) {
    throw new Error(`invalid deployment name: ${name}`);
  }
  const here = fileURLToPath(new URL('.', import.meta.url));
  const file = resolve(here, '..', 'config', `deployment.${name}.json`);
  return JSON.parse(readFileSync(file, 'utf8'));
}

/** The settings that pages use; the rest (the crash-report DSN) stays with the back end. */
const PAGE_KEYS = [
  'name',
  'gateways',
  'ossBucketUrl',
  'feishuWebhookUrl',
  'downloadPageUrl',
  'warrantyGuideUrl',
  'environmentPassword',
  'employeeNumbers',
  'allowedUrlPatterns',
  'httpTimeoutSeconds',
] as const;

/** Settings that pages use when a deployment gives them. */
const OPTIONAL_PAGE_KEYS = ['placeholderSerials'] as const;

export function pageDeploymentSettings(settings: unknown): Record<string, unknown> {
  const all = settings as Record<string, unknown>;
  const missing = PAGE_KEYS.filter((key) => !(key in all));
  if (missing.length > 0) throw new Error(`deployment settings lack ${missing.join(', ')}`);
  const optional = OPTIONAL_PAGE_KEYS.filter((key) => key in all);
  return Object.fromEntries([...PAGE_KEYS, ...optional].map((key) => [key, all[key]]));
}
