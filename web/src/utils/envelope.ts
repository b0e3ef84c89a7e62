import type { InvokeParsedResponse } from '../types/invoke';

/** Parses a reply envelope text; throws when the text is not a JSON object. */
export function parseEnvelope<T>(text: string | null): InvokeParsedResponse<T> {
  const parsed: unknown = JSON.parse(text ?? '');
  if (parsed === null || typeof parsed !== 'object' || Array.isArray(parsed)) {
    throw new Error('the reply is not a JSON object');
  }
  const envelope = parsed as { code?: unknown; resultMessage?: unknown; data?: T };
  return {
    ...(envelope as object),
    code: envelope.code as number,
    resultMessage: envelope.resultMessage as string,
    data: envelope.data,
    isSucceed: envelope.code === 200,
  };
}
