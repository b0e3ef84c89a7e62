import { useEffect, useRef, useState } from 'react';
import { getTraceId } from '../../../apis/gateway';
import { http } from '../../../utils/http';
import { invokeLog } from '../../../utils/invokeLog';
import { obtainTraceId } from '../utils/traceId';
import { useOnceWhen } from './useOnceWhen';

export const TRACE_ID_HEADER = 'inspection-trace-id';

const sleep = (ms: number) => new Promise<void>((resolve) => window.setTimeout(resolve, ms));

/**
 * The trace-id step, started in the commit that first sees the window online (beside the
 * version check, not a render later); true once it has ended.
 */
export function useTraceId(isOnline: boolean): boolean {
  const [httpInitialized, setHttpInitialized] = useState(false);
  const left = useRef(false);
  useEffect(
    () => () => {
      left.current = true;
    },
    [],
  );

  useOnceWhen(isOnline, () => {
    void obtainTraceId({ request: getTraceId, sleep, stopped: () => left.current }).then((result) => {
      if (!result) return;
      if (result.traceId) http.addHeaders({ [TRACE_ID_HEADER]: result.traceId });
      invokeLog.info(`httpInitialized -> traceId: ${result.traceId ?? ''}`);
      setHttpInitialized(true);
    });
  });

  return httpInitialized;
}
