import type { Env, OSType } from './enums';

export interface AppInfo {
  appName: string;
  appVersion: string;
}

export interface WifiFormValues {
  ssid: string;
  password: string;
}

/** What `initGlobalData` reads. */
export interface InitialGlobalData {
  env: Env;
  osType?: OSType;
  osVersion?: string;
  appInfo?: AppInfo;
}
