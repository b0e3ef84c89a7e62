// Checks of one whole inspection after it ran: the payload against the inspection model's
// golden (times and URLs aside), the objects it names, and the log of the run.
import fs from 'node:fs';
import path from 'node:path';
import { repoRoot } from './paths.js';

const GOLDEN_DIR = path.join(repoRoot, 'web/src/features/inspection/goldens');

/** The model's golden payload (`params`) for a sample machine. */
export function goldenPayload(machine) {
  return JSON.parse(fs.readFileSync(path.join(GOLDEN_DIR, `${machine}.payload.json`), 'utf8')).params;
}

const URL_PATTERN = /^https?:\/\//;
const isTimeKey = (key) => /Dt$|Time$|time$|^timestamp$/.test(key);

/** The payload with every time stamp and every URL replaced by a marker, for comparison. */
export function withoutTimesAndUrls(value, key = '') {
  if (Array.isArray(value)) return value.map((inner) => withoutTimesAndUrls(inner));
  if (value && typeof value === 'object') {
    return Object.fromEntries(Object.entries(value).map(([k, inner]) => [k, withoutTimesAndUrls(inner, k)]));
  }
  if (typeof value === 'number' && isTimeKey(key)) return '<time>';
  if (typeof value === 'string' && URL_PATTERN.test(value)) return '<url>';
  return value;
}

/** Every URL in the payload (resources of the codes and of the report). */
export function payloadUrls(value) {
  if (Array.isArray(value)) return value.flatMap(payloadUrls);
  if (value && typeof value === 'object') return Object.values(value).flatMap(payloadUrls);
  return typeof value === 'string' && URL_PATTERN.test(value) ? [value] : [];
}

/**
 * The secrets a log must never hold on this station: the Wi-Fi password of the resource
 * folder's settings, the chat-bot webhook token and the environment password of the build's
 * deployment settings.
 */
export function stationSecrets(resourceDir, deployment) {
  const secrets = [];
  const wifiFile = path.join(resourceDir, 'settings/wifi-setting.json');
  if (fs.existsSync(wifiFile)) {
    const wifi = JSON.parse(fs.readFileSync(wifiFile, 'utf8'));
    if (wifi.password) secrets.push({ what: 'the Wi-Fi password', text: wifi.password });
  }
  const token = deployment.feishuWebhookUrl?.split('/').pop();
  if (token) secrets.push({ what: 'the webhook token', text: token });
  if (deployment.environmentPassword) secrets.push({ what: 'the environment password', text: deployment.environmentPassword });
  return secrets;
}

/** The deployment settings the build embeds (config/deployment.<name>.json). */
export function deploymentSettings(name = process.env.KELVRA_DEPLOYMENT || 'dev') {
  return JSON.parse(fs.readFileSync(path.join(repoRoot, `config/deployment.${name}.json`), 'utf8'));
}

const LINE_TIME = /^\[(\d{4}-\d{2}-\d{2}) (\d{2}:\d{2}:\d{2})\.\d{6} /;

/**
 * Problems of a run's log: lines from before `startedAtMs` (an earlier run's), a log without
 * any line, and every secret found. Empty when the log is sound.
 */
export function logProblems(text, { startedAtMs, secrets }) {
  const problems = [];
  const lines = text.split('\n').filter(Boolean);
  if (lines.length === 0) problems.push('the log is empty');
  // The log's times are local and have whole seconds at this resolution: allow one second.
  const earliest = startedAtMs - 1000;
  for (const line of lines) {
    const match = line.match(LINE_TIME);
    if (match && new Date(`${match[1]}T${match[2]}`).getTime() < earliest) {
      problems.push(`a line from before this run: ${line.slice(0, 120)}`);
      break;
    }
  }
  for (const { what, text: secret } of secrets) {
    if (text.includes(secret)) problems.push(`the log holds ${what}`);
  }
  return problems;
}
