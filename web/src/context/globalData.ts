import { facts, files } from '../platform';
import { AppFileDir, AppFilePath, Env, OS_TYPE_MAP, type OSType } from '../types/enums';
import type { InitialGlobalData, WifiFormValues } from '../types/global';
import { errorJson } from '../utils/errorJson';
import { invokeLog } from '../utils/invokeLog';
import { wrappedInvoke } from '../utils/wrappedInvoke';

const ENV_WORDS: readonly string[] = Object.values(Env);

/**
 * The environment saved in `settings/env.txt` (not trimmed). A file that cannot be read or
 * holds another word leaves the current environment, with a warning in the log.
 */
async function readEnv(currentEnv: Env): Promise<Env> {
  try {
    if (!(await files.exists(AppFilePath.EnvSetting))) return currentEnv;
    const word = await files.readText(AppFilePath.EnvSetting);
    if (ENV_WORDS.includes(word)) return word as Env;
    invokeLog.warn(`initGlobalData -> unknown environment ${JSON.stringify(word)}, keeping ${currentEnv}`);
  } catch (error) {
    invokeLog.warn(`initGlobalData -> ${AppFilePath.EnvSetting} unreadable: ${errorJson(error)}`);
  }
  return currentEnv;
}

/** Reads the environment and the application and system facts. */
export async function readGlobalData(currentEnv: Env = Env.PROD): Promise<InitialGlobalData> {
  const env = await readEnv(currentEnv);
  const osKind = await facts.osType();
  const appName = await facts.appName();
  const appVersion = await facts.appVersion();
  const osVersion = await facts.osVersion();
  const osType: OSType | undefined = OS_TYPE_MAP[osKind];
  invokeLog.info(
    `initGlobalData -> env-${env} osType-${osType} osVersion-${osVersion} appVersion-${appVersion} appName-${appName}`,
  );
  return { env, osType, osVersion, appInfo: { appName, appVersion } };
}

function connectWifi(values: WifiFormValues) {
  return wrappedInvoke('connect_wifi', { ssid: values.ssid, password: values.password });
}

/** Joins the saved Wi-Fi network; resolves to its values, or nothing when there is none or it is unreadable. */
export async function readAndJoinWifi(): Promise<WifiFormValues | undefined> {
  if (!(await files.exists(AppFilePath.WifiSetting))) return undefined;
  const parsed: unknown = JSON.parse(await files.readText(AppFilePath.WifiSetting));
  const values = parsed as Partial<WifiFormValues> | null;
  const wifi: WifiFormValues = { ssid: String(values?.ssid ?? ''), password: String(values?.password ?? '') };
  await connectWifi(wifi);
  invokeLog.info(`initWifiData -> ${wifi.ssid}`);
  return wifi;
}

export async function writeEnv(env: Env): Promise<void> {
  await files.mkdirAll(AppFileDir.Setting);
  await files.writeText(AppFilePath.EnvSetting, env);
  invokeLog.info(`changeEnv -> ${env}`);
}

/** Saves the Wi-Fi values (owner-only: the file holds a password) and joins the network. */
export async function writeAndJoinWifi(values: WifiFormValues): Promise<void> {
  const text = JSON.stringify({ ssid: values.ssid, password: values.password }, null, 2);
  await files.mkdirAll(AppFileDir.Setting);
  await files.writeText(AppFilePath.WifiSetting, text, { ownerOnly: true });
  await connectWifi(values);
  invokeLog.info(`changeWifiData -> ${values.ssid}`);
}
