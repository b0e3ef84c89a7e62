import { invoke } from '../platform';

type LogType = 'info' | 'warn' | 'error';

function send(logType: LogType, context: string): void {
  // Log lines are never awaited and their outcome is ignored (without a bridge: nowhere to log).
  invoke('set_log', { logType, context }).catch(() => undefined);
}

/** Writes a line to the station log through the back end. */
export const invokeLog = {
  info: (context: string) => send('info', context),
  warn: (context: string) => send('warn', context),
  error: (context: string) => send('error', context),
};
