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
