import type { InitialGlobalData } from '../../types/global';
import { http } from './index';
import type { Http } from './Http';

export const APP_ID = 'hxd079794';

/** The identity headers of every gateway and chat-bot request. */
export function identityHeaders(data: InitialGlobalData): Record<string, string> {
  const osType = data.osType ?? '';
  const version = data.appInfo?.appVersion ?? '';
  return {
    'app-id': APP_ID,
    'App-Version': version,
    Platform: osType,
    'user-agent': `Dazove_Dizazodava_${osType}/${version}/(${osType} ${data.osVersion ?? ''})`,
  };
}

/** Sets the window's environment as the client's mode and adds the identity headers. */
export function configureHttp(data: InitialGlobalData, client: Http = http): void {
  client.overrideConfig({ mode: data.env, headers: identityHeaders(data) });
}
