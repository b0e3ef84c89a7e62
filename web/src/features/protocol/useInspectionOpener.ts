import { useCallback, useEffect, useRef } from 'react';
import { listen, onWindowDestroyed, type WindowId } from '../../platform';
import { WindowEventName, WindowLabel } from '../../types/enums';
import { errorJson } from '../../utils/errorJson';
import { invokeLog } from '../../utils/invokeLog';
import type { InspectionAbilityItem, LaptopInspectionModel } from '../inspection/types';
import { completeRecords } from './completeData';
import { getNextInspectionItem } from './nextItem';
import {
  closeExistingInspectionWindow,
  closeInspectionWindowFromMain,
  createInspectionWindow,
  restoreInputsAfterInspection,
  sendStartData,
  type PendingOpen,
} from './openerWindow';
import type { InspectionWindowCompleteData, OnInspection } from './types';

export interface InspectionOpenerOptions {
  inspectionItems?: InspectionAbilityItem[];
  setManualInspectionResults: LaptopInspectionModel['setManualInspectionResults'];
  /** From the inspection version information; absent until it is loaded. */
  printScreenAppCodes?: string;
  /** Called when a new series starts ("重新检测"): the report must be created again. */
  onResetReportCreated: () => void;
  /** Starts a file's upload and gives its public URL at once. */
  upload: (filePath: string) => string;
}

/** Subscribes for the window's life; `handler` is called with the event's payload. */
function useSubscription<P>(subscribe: (handler: (payload: P) => void) => Promise<() => void>, handler: (payload: P) => void) {
  const latest = useRef(handler);
  latest.current = handler;
  useEffect(() => {
    let stop: (() => void) | undefined;
    let ended = false;
    subscribe((payload) => latest.current(payload)).then(
      (unsubscribe) => (ended ? unsubscribe() : (stop = unsubscribe)),
      (error: unknown) => invokeLog.error(`inspection protocol subscription error -> ${errorJson(error)}`),
    );
    return () => {
      ended = true;
      stop?.();
    };
  }, [subscribe]);
}

const subscribeComplete = (handler: (entries: InspectionWindowCompleteData[]) => void) =>
  listen<InspectionWindowCompleteData[]>(WindowEventName.InspectionComplete, ({ payload }) => handler(payload));
const subscribeDestroyed = (handler: (window: { label: string; id: WindowId }) => void) =>
  onWindowDestroyed((label, id) => handler({ label, id }));

/**
 * The main window's side of the window protocol: opens the inspection window for a series
 * or one item, stores each result and walks the series on.
 */
export function useInspectionOpener(options: InspectionOpenerOptions): OnInspection {
  const latest = useRef(options);
  latest.current = options;
  const isSingleInspection = useRef(false);
  const pendingOpen = useRef<PendingOpen>();

  useSubscription(subscribeComplete, (entries) => {
    const { inspectionItems, setManualInspectionResults, printScreenAppCodes, upload } = latest.current;
    invokeLog.info(`listen ${WindowEventName.InspectionComplete} -> ${JSON.stringify(entries)}`);
    if (!Array.isArray(entries) || entries.length === 0) return;
    const records = completeRecords(entries, upload, Date.now());
    invokeLog.info(`onInspectionComplete -> savedData: ${JSON.stringify(records)}`);
    setManualInspectionResults(records, true);
    if (isSingleInspection.current) {
      invokeLog.info('onInspectionComplete -> singleInspection close window');
      closeInspectionWindowFromMain();
      return;
    }
    const next = getNextInspectionItem(inspectionItems, { targetCode: entries[0].code, next: true }, printScreenAppCodes);
    if (!next) {
      invokeLog.info('onInspectionComplete -> isLatest close window');
      closeInspectionWindowFromMain();
      return;
    }
    sendStartData(next, 'onInspectionComplete -> emit');
  });

  // The old and the new inspection window share the label: an old window's notice that comes
  // after the new window was made must not cancel the new window's start data.
  useSubscription(subscribeDestroyed, ({ label, id }) => {
    if (label !== WindowLabel.Inspection) return;
    if (pendingOpen.current?.windowId === id) pendingOpen.current.cancel();
    restoreInputsAfterInspection();
  });

  useEffect(() => () => pendingOpen.current?.cancel(), []);

  return useCallback<OnInspection>(async (item, clear) => {
    invokeLog.info(`onInspection -> item: ${JSON.stringify(item)} needClear: ${clear}`);
    if (clear) {
      latest.current.setManualInspectionResults({}, false);
      latest.current.onResetReportCreated();
    }
    pendingOpen.current?.cancel();
    await closeExistingInspectionWindow();
    const { inspectionItems, printScreenAppCodes } = latest.current;
    const startData = getNextInspectionItem(inspectionItems, { targetCode: item?.code, first: clear }, printScreenAppCodes);
    if (!startData) {
      invokeLog.error('onInspection -> windowStartData is null');
      return;
    }
    isSingleInspection.current = item !== undefined;
    pendingOpen.current = await createInspectionWindow(startData);
  }, []);
}
