import { useEffect, useRef } from 'react';
import { getTraceId } from '../../../apis/gateway';
import { http } from '../../../utils/http';
import { invokeLog } from '../../../utils/invokeLog';
import { sleep } from '../../../utils/sleep';
import { markStartup, STARTUP_MARKS } from '../../../utils/startupMarks';
import { obtainTraceId } from '../utils/traceId';
import { useOnceWhen } from './useOnceWhen';

export const TRACE_ID_HEADER = 'inspection-trace-id';

/**
 * The trace-id step, started in the commit that first sees the window online (beside the
 * version check, not a render later). When it ends (`httpInitialized`), `onInitialized` runs
 * at once, in the same task: what waits for the id does not wait for a render as well.
 */
export function useTraceId(isOnline: boolean, onInitialized: () => void): void {
  const left = useRef(false);
  const latest = useRef(onInitialized);
  latest.current = onInitialized;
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
      markStartup(STARTUP_MARKS.traceIdSet);
      latest.current();
    });
  });
}
