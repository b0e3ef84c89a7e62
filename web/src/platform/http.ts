import { withBridge } from './bridge';
import type { HttpRequestOptions, HttpResponse } from './bridge-types';

/** One request through the shell's native HTTP client. */
export function httpRequest(options: HttpRequestOptions): Promise<HttpResponse> {
  return withBridge((b) => b.httpRequest(options));
}
