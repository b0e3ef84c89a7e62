import { invoke, listen, type Unlisten } from '../platform';
import { toast } from '../components/toast';
import type { InvokeParsedResponse } from '../types/invoke';
import { parseEnvelope } from './envelope';
import { errorJson } from './errorJson';
import { invokeLog } from './invokeLog';

const SYSTEM_ERROR = '系统异常！';

/**
 * Calls a back-end command and parses its reply envelope. Resolves to nothing when
 * the call is refused or fails, or the reply cannot be parsed; never throws.
 */
export async function wrappedInvoke<T = unknown>(
  command: string,
  args?: Record<string, unknown>,
  showToast?: boolean,
): Promise<InvokeParsedResponse<T> | undefined> {
  try {
    invokeLog.info(`wrappedInvoke start -> ${command}`);
    const reply = await invoke(command, args);
    invokeLog.info(`wrappedInvoke rawRes -> ${command}: ${reply}`);
    const parsed = parseEnvelope<T>(reply);
    if (!parsed.isSucceed && showToast) {
      toast(parsed.resultMessage || SYSTEM_ERROR);
    }
    invokeLog.info(`wrappedInvoke outputRes -> ${command}: ${JSON.stringify(parsed)}`);
    return parsed;
  } catch (error) {
    invokeLog.error(`wrappedInvoke error ${command} -> error: ${errorJson(error)}`);
    if (showToast) toast(SYSTEM_ERROR);
    return undefined;
  }
}

/** Subscribes to an event whose payload is a reply envelope text. */
export function wrappedListen<T = unknown>(
  event: string,
  callback: (response: InvokeParsedResponse<T> | undefined) => void,
): Promise<Unlisten> {
  return listen<string>(event, ({ payload }) => {
    let parsed: InvokeParsedResponse<T>;
    try {
      parsed = parseEnvelope<T>(payload);
    } catch (error) {
      invokeLog.error(`wrappedListen error ${event} -> event.payload: ${payload}`);
      invokeLog.error(`wrappedListen error ${event} -> error: ${errorJson(error)}`);
      callback(undefined);
      return;
    }
    callback(parsed);
  });
}
