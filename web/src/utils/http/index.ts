import { deployment } from '../../config/deployment';
import { Http } from './Http';

/** The window's one client. */
export const http = new Http(deployment.gateways, deployment.httpTimeoutSeconds);

export { Http } from './Http';
export { buildFullUrl } from './buildFullUrl';
export { maskSecrets } from './maskSecrets';
