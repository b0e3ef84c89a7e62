import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useLocation, useNavigate } from 'react-router-dom';
import { toast } from '../../components/toast';
import { completeEntry } from '../../features/protocol/completeData';
import { announceReady, emitComplete } from '../../features/protocol/hostWindow';
import { NO_WINDOW_DATA_TEXT } from '../../features/protocol/texts';
import type { InspectionWindowApi, InspectionWindowCompleteData, InspectionWindowStartData } from '../../features/protocol/types';
import { START_DATA_TIMEOUT_MS } from '../../features/protocol/windowEvents';
import { listen } from '../../platform';
import { WindowEventName } from '../../types/enums';
import { errorJson } from '../../utils/errorJson';
import { invokeLog } from '../../utils/invokeLog';
import { saveSnapshot } from '../../utils/snapshot';
import { useWindowFocus } from './useWindowFocus';

export interface InspectionHostState {
  api: InspectionWindowApi;
  /** True once the window has waited too long for its first start data. */
  startDataMissing: boolean;
}

/** Subscribes to `inspectionStart`, then tells the opener; switches route and stores each start data. */
function useStartData(): InspectionWindowStartData | undefined {
  const [windowData, setWindowData] = useState<InspectionWindowStartData>();
  const navigate = useNavigate();
  const { pathname } = useLocation();
  const currentPath = useRef(pathname);
  currentPath.current = pathname;

  useEffect(() => {
    let unlisten: (() => void) | undefined;
    let ended = false;
    listen<InspectionWindowStartData>(WindowEventName.InspectionStart, ({ payload }) => {
      invokeLog.info(`listen ${WindowEventName.InspectionStart} -> ${JSON.stringify(payload)}`);
      if (payload.url !== currentPath.current) navigate(payload.url, { replace: true });
      setWindowData(payload);
    }).then(
      (stop) => {
        if (ended) {
          stop();
          return;
        }
        unlisten = stop;
        announceReady();
      },
      (error: unknown) => invokeLog.error(`listen ${WindowEventName.InspectionStart} error -> ${errorJson(error)}`),
    );
    return () => {
      ended = true;
      unlisten?.();
    };
  }, [navigate]);

  return windowData;
}

function useStartDataTimeout(received: boolean): boolean {
  const [missing, setMissing] = useState(false);
  useEffect(() => {
    if (received) {
      setMissing(false);
      return undefined;
    }
    const timer = window.setTimeout(() => setMissing(true), START_DATA_TIMEOUT_MS);
    return () => window.clearTimeout(timer);
  }, [received]);
  return missing;
}

/** The host side of the window protocol, for `InspectionHost`. */
export function useInspectionHost(): InspectionHostState {
  const windowData = useStartData();
  const hasFocus = useWindowFocus();
  const startDataMissing = useStartDataTimeout(windowData !== undefined);
  const { pathname } = useLocation();
  const latest = useRef({ windowData, pathname });
  latest.current = { windowData, pathname };

  const sendResult = useCallback((entries: InspectionWindowCompleteData[]) => emitComplete(entries), []);

  const simpleConfirm = useCallback(
    async (pass: boolean) => {
      const data = latest.current.windowData;
      if (!data) {
        toast(NO_WINDOW_DATA_TEXT);
        invokeLog.error(`inspection window simpleConfirm error -> ${latest.current.pathname} no windowData`);
        return;
      }
      const screenShot = data.needScreenShot ? await saveSnapshot() : undefined;
      await sendResult([completeEntry(data.code, pass, screenShot)]);
    },
    [sendResult],
  );

  const api = useMemo<InspectionWindowApi>(
    () => ({ windowData, hasFocus, simpleConfirm, sendResult }),
    [windowData, hasFocus, simpleConfirm, sendResult],
  );
  return { api, startDataMissing };
}
