import type { ServerResponse } from '../../../types/server';
import { retryDelay } from './retryDelay';

export interface TraceIdSteps {
  request: () => Promise<ServerResponse<{ traceId?: string }> | undefined>;
  sleep: (ms: number) => Promise<void>;
  /** True once the window no longer wants the id (it was left). */
  stopped: () => boolean;
}

/**
 * Requests a trace id until a reply is a success, pausing between attempts (500 ms doubling
 * to 5 s) so that a gateway that keeps failing is not hammered. Resolves to the reply's id
 * (absent when the successful reply carried none), or to nothing when stopped first.
 */
export async function obtainTraceId({ request, sleep, stopped }: TraceIdSteps): Promise<{ traceId?: string } | undefined> {
  for (let attempt = 1; !stopped(); attempt += 1) {
    const reply = await request();
    if (stopped()) return undefined;
    if (reply?.isSucceed) return { traceId: typeof reply.data?.traceId === 'string' ? reply.data.traceId : undefined };
    await sleep(retryDelay(attempt));
  }
  return undefined;
}
