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

/** The visit of a window that has no start data (its results are refused elsewhere). */
const NO_VISIT = Symbol('no start data');

export interface InspectionHostState {
  api: InspectionWindowApi;
  /** True once the window has waited too long for its first start data. */
  startDataMissing: boolean;
}

/** Subscribes to `inspectionStart`, then tells the opener; switches route and stores each start data. */
function useStartData(): InspectionWindowStartData | undefined {
  const [windowData, setWindowData] = useState<InspectionWindowStartData>();
  // The router gives a new `navigate` with every route: the subscription reads the latest one
  // and lives as long as the page, so that no start data falls into a gap and ready goes once.
  const navigateNow = useNavigate();
  const navigate = useRef(navigateNow);
  navigate.current = navigateNow;
  const { pathname } = useLocation();
  const currentPath = useRef(pathname);
  currentPath.current = pathname;

  useEffect(() => {
    let unlisten: (() => void) | undefined;
    let ended = false;
    listen<InspectionWindowStartData>(WindowEventName.InspectionStart, ({ payload }) => {
      invokeLog.info(`listen ${WindowEventName.InspectionStart} -> ${JSON.stringify(payload)}`);
      if (payload.url !== currentPath.current) navigate.current(payload.url, { replace: true });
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
  }, []);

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

  // One result per page visit (per start data): the first click claims it before its snapshot;
  // later clicks do nothing until the next start data. A send that fails is logged and frees it.
  const claimedVisit = useRef<InspectionWindowStartData | typeof NO_VISIT>();
  const sendResultOnce = useCallback(async (build: () => Promise<InspectionWindowCompleteData[]>) => {
    const visit = latest.current.windowData ?? NO_VISIT;
    if (claimedVisit.current === visit) return;
    claimedVisit.current = visit;
    try {
      await emitComplete(await build());
    } catch (error) {
      if (claimedVisit.current === visit) claimedVisit.current = undefined;
      invokeLog.error(`emit ${WindowEventName.InspectionComplete} error -> ${errorJson(error)}`);
    }
  }, []);

  const sendResult = useCallback(
    (entries: InspectionWindowCompleteData[]) => sendResultOnce(async () => entries),
    [sendResultOnce],
  );

  const simpleConfirm = useCallback(
    async (pass: boolean) => {
      const data = latest.current.windowData;
      if (!data) {
        toast(NO_WINDOW_DATA_TEXT);
        invokeLog.error(`inspection window simpleConfirm error -> ${latest.current.pathname} no windowData`);
        return;
      }
      await sendResultOnce(async () => {
        const screenShot = data.needScreenShot ? await saveSnapshot() : undefined;
        return [completeEntry(data.code, pass, screenShot)];
      });
    },
    [sendResultOnce],
  );

  const api = useMemo<InspectionWindowApi>(
    () => ({ windowData, hasFocus, simpleConfirm, sendResult, sendResultOnce }),
    [windowData, hasFocus, simpleConfirm, sendResult, sendResultOnce],
  );
  return { api, startDataMissing };
}
