import { useEffect, useState } from 'react';
import { getTraceId } from '../../../apis/gateway';
import { http } from '../../../utils/http';
import { invokeLog } from '../../../utils/invokeLog';
import { obtainTraceId } from '../utils/traceId';

export const TRACE_ID_HEADER = 'inspection-trace-id';

const sleep = (ms: number) => new Promise<void>((resolve) => window.setTimeout(resolve, ms));

/** The trace-id step, started once the window is online; true once it has ended. */
export function useTraceId(isOnline: boolean): boolean {
  const [httpInitialized, setHttpInitialized] = useState(false);
  const [started, setStarted] = useState(false);

  useEffect(() => {
    if (isOnline && !started) setStarted(true);
  }, [isOnline, started]);

  useEffect(() => {
    if (!started) return undefined;
    let stopped = false;
    void obtainTraceId({ request: getTraceId, sleep, stopped: () => stopped }).then((result) => {
      if (!result) return;
      if (result.traceId) http.addHeaders({ [TRACE_ID_HEADER]: result.traceId });
      invokeLog.info(`httpInitialized -> traceId: ${result.traceId ?? ''}`);
      setHttpInitialized(true);
    });
    return () => {
      stopped = true;
    };
  }, [started]);

  return httpInitialized;
}
