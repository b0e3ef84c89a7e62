import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const CONFIG_DIR = fileURLToPath(new URL('../../../config/', import.meta.url));

/** The deployment settings that the stand-in serves for (config/deployment.<name>.json). */
export function readDeployment(name = 'dev') {
  if (!/^[A-Za-z0-9_-]+$/.test(name)) throw new Error(`invalid deployment name: ${name}`);
  return JSON.parse(readFileSync(`${CONFIG_DIR}deployment.${name}.json`, 'utf8'));
}

/** The port of the deployment's UAT gateway URL. */
export function gatewayPort(deployment) {
  return Number(new URL(deployment.gateways.uat).port);
}

/** The chat-bot token: the last segment of the webhook URL. */
export function webhookToken(deployment) {
  return new URL(deployment.feishuWebhookUrl).pathname.split('/').pop();
}
