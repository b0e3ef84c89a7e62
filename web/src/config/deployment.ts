import type { Gateways } from '../types/server';

/** Deployment settings, supplied with the build from config/deployment.<name>.json. */
export interface DeploymentSettings {
  name: string;
  gateways: Gateways;
  ossBucketUrl: string;
  feishuWebhookUrl: string;
  downloadPageUrl: string;
  warrantyGuideUrl: string;
  environmentPassword: string;
  employeeNumbers: Gateways;
  allowedUrlPatterns: string[];
  /** The longest wait for one gateway or chat-bot request, in seconds. */
  httpTimeoutSeconds: number;
  /** Serial numbers that count as unread besides the built-in placeholders (e.g. in-house test machines). */
  placeholderSerials?: string[];
}

declare const __KELVRA_DEPLOYMENT__: DeploymentSettings;

export const deployment: DeploymentSettings = __KELVRA_DEPLOYMENT__;
