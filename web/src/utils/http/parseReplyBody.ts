import type { HttpResponse } from '../../platform';

export function isSuccessStatus(status: number): boolean {
  return status >= 200 && status < 300;
}

/**
 * The reply body as JSON. An empty body of a successful status is `{}`; a body that
 * does not parse throws with a successful status and is handed on as text otherwise.
 */
export function parseReplyBody(reply: HttpResponse): unknown {
  const success = isSuccessStatus(reply.status);
  if (success && reply.body.trim() === '') return {};
  try {
    return JSON.parse(reply.body);
  } catch (error) {
    if (success) {
      throw new Error(`unparsable reply body (HTTP ${reply.status}): ${(error as Error).message}`);
    }
    return reply.body;
  }
}
