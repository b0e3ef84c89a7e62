/** A gateway stand-in for model tests: one scripted answer (or sequence) per endpoint path. */
import type { HttpRequestOptions } from '../../../platform';
import type { FakeBridge } from '../../../platform/fake';

export type GatewayAnswer = unknown | ((body: Record<string, unknown>) => unknown);

export interface ScriptedGateway {
  /** The bodies posted to a path, in order. */
  bodies(path: string): Array<Record<string, unknown>>;
}

export const GatewayPath = {
  mappingModel: '/opt-app-service/inspection-model-mapping/match-by-rules',
  appProperty: '/opt-app-service/app-property-name',
  graphicsCard: '/opt-app-service/graphics-card/match',
  createReport: '/opt-app-service/create-report',
} as const;

export function envelopeOf(data: unknown, code = 200, resultMessage = ''): unknown {
  return { code, resultMessage, data };
}

/** Answers each path with its answer (a function gets the posted body); unknown paths fail with 404. */
export function scriptGateway(fake: FakeBridge, answers: Record<string, GatewayAnswer>): ScriptedGateway {
  fake.httpHandler = (request: HttpRequestOptions) => {
    const path = new URL(request.url).pathname;
    if (!(path in answers)) return { status: 404, headers: {}, body: 'Not Found' };
    const answer = answers[path];
    const body = JSON.parse(request.body ?? '{}') as Record<string, unknown>;
    const reply = typeof answer === 'function' ? (answer as (b: Record<string, unknown>) => unknown)(body) : answer;
    if (reply instanceof Error) throw reply;
    return { status: 200, headers: {}, body: JSON.stringify(reply) };
  };
  return {
    bodies: (path) =>
      fake.httpRequests.filter((r) => new URL(r.url).pathname === path).map((r) => JSON.parse(r.body ?? '{}') as Record<string, unknown>),
  };
}
