/**
 * Wires the report flow (`flow.ts`) to the model, the loading mask, the charging tip and the
 * gateway: it holds the flow's state, carries out the effects of each step and starts a
 * requested submission once the screen shows the latest state.
 */
import { useCallback, useEffect, useRef, useState, type RefObject } from 'react';
import { createReport } from '../../apis/gateway';
import { showLoading } from '../../components';
import { useGlobalContext } from '../../context/GlobalContext';
import { invokeLog } from '../../utils/invokeLog';
import { saveSnapshot } from '../../utils/snapshot';
import { upload } from '../../utils/upload';
import { INITIAL_REPORT_FLOW, isCardPresent, step, type ReportFlowEffect, type ReportFlowEvent, type ReportFlowState } from './flow';
import { measured, REPORT_MEASURES } from './measure';
import type { BuiltReportPayload, CreateReportParams, ItemState } from '../inspection';
import { submitReport } from './submitReport';
import { REPORT_TEXTS } from './texts';

export interface ReportSubmissionOptions {
  /** The current serial number. */
  serialNumber?: string;
  getBatteryCharging: () => Promise<boolean | undefined>;
  /** Re-reads the memory card; resolves to `removed`. */
  getSDCardInfo: () => Promise<boolean | undefined>;
  onChangeSN: (serialNumber: string) => void;
  checkSNException: (serialNumber?: string) => boolean;
  /** The item part of the model as it stands now (the rows the report is built from). */
  freezeItems: () => ItemState;
  /**
   * The payload of the model's latest facts with the item rows given (see
   * `transformCreateReportParams`).
   */
  buildPayload: (items: ItemState | undefined) => Promise<BuiltReportPayload | undefined>;
  /** The charging tip above the charging line (main window). */
  showChargingTip: () => void;
  /** The main window's feedback sender. */
  sendFeedback: (text: string, sendBySystem: boolean) => Promise<unknown>;
  /** A report was created in this series (`isReportCreated`). */
  onReportCreated: (reportNo: string) => void;
  /** The off-screen report image that the snapshot renders. */
  reportImageRef: RefObject<HTMLElement | null>;
}

export interface ReportSubmission {
  state: ReportFlowState;
  /** While a report is under way: the item rows it is built from (the report image shows them). */
  frozenItems?: ItemState;
  /** The handler of "生成质检APP报告". */
  onClickCreateReport: () => void;
  onExceptionConfirm: (text: string) => void;
  onExceptionInputFocus: () => void;
  onExceptionClose: () => void;
  onCodeDialogClose: () => void;
  /** "重新检测": the charging tip may show again at report time. */
  onNewSeries: () => void;
}

export function useReportSubmission(options: ReportSubmissionOptions): ReportSubmission {
  const { sendLog } = useGlobalContext();
  const [state, setState] = useState<ReportFlowState>(INITIAL_REPORT_FLOW);
  const [frozenItems, setFrozenItems] = useState<ItemState>();
  const frozenRef = useRef<ItemState>();
  const stateRef = useRef(state);
  // Effects run later than the render that started them; they read the latest options.
  const latest = useRef(options);
  latest.current = options;
  const removeMask = useRef<(() => void) | undefined>(undefined);
  const dispatchRef = useRef<(event: ReportFlowEvent) => void>(() => undefined);

  const runEffect = useCallback(
    (effect: ReportFlowEffect) => {
      const dispatch = dispatchRef.current;
      const current = latest.current;
      switch (effect.type) {
        case 'log':
          invokeLog.info(effect.text);
          return;
        case 'showMask':
          removeMask.current?.();
          removeMask.current = showLoading(REPORT_TEXTS.creating);
          return;
        case 'hideMask':
          removeMask.current?.();
          removeMask.current = undefined;
          return;
        case 'readCharging':
          void current
            .getBatteryCharging()
            .catch(() => undefined)
            .then((isCharging) => dispatch({ type: 'chargingRead', isCharging }));
          return;
        case 'freezeItems':
          frozenRef.current = current.freezeItems();
          setFrozenItems(frozenRef.current);
          return;
        case 'showChargingTip':
          current.showChargingTip();
          return;
        case 'readGates':
          void current
            .getSDCardInfo()
            .catch(() => undefined)
            .then((removed) =>
              dispatch({
                type: 'gatesRead',
                cardPresent: isCardPresent(removed),
                snException: latest.current.checkSNException(latest.current.serialNumber),
              }),
            );
          return;
        case 'recheckCard':
          void current
            .getSDCardInfo()
            .catch(() => undefined)
            .then((removed) =>
              dispatch({
                type: 'exceptionRechecked',
                text: effect.text,
                cardPresent: isCardPresent(removed),
                textException: latest.current.checkSNException(effect.text),
              }),
            );
          return;
        case 'replaceSN':
          current.onChangeSN(effect.serialNumber);
          return;
        case 'submit':
          void measured(REPORT_MEASURES.submission, () => submitReport({
            saveSnapshot: () => measured(REPORT_MEASURES.snapshot, () => saveSnapshot(latest.current.reportImageRef.current)),
            upload,
            buildPayload: () => latest.current.buildPayload(frozenRef.current),
            sendFeedback: (text, sendBySystem) => latest.current.sendFeedback(text, sendBySystem),
            createReport: (params: CreateReportParams) => createReport(params),
            sendLog: (logData) => sendLog(logData),
            logInfo: (text) => invokeLog.info(text),
          }))
            .catch((error: unknown) => {
              invokeLog.error(`onSubmitReport -> error: ${error instanceof Error ? error.message : String(error)}`);
              return undefined;
            })
            .then((reportNo) => dispatch({ type: 'submissionEnded', reportNo }));
          return;
        case 'reportCreated':
          current.onReportCreated(effect.reportNo);
          return;
      }
    },
    [sendLog],
  );

  const dispatch = useCallback(
    (event: ReportFlowEvent) => {
      const next = step(stateRef.current, event);
      if (next.state === stateRef.current && next.effects.length === 0) return;
      stateRef.current = next.state;
      setState(next.state);
      next.effects.forEach(runEffect);
    },
    [runEffect],
  );
  dispatchRef.current = dispatch;

  // A requested submission starts once the screen shows the latest state (serial, results).
  useEffect(() => {
    if (state.phase === 'awaitingRender') dispatch({ type: 'rendered' });
    if (state.phase === 'idle' && frozenRef.current) {
      frozenRef.current = undefined;
      setFrozenItems(undefined);
    }
  }, [state.phase, dispatch]);

  useEffect(
    () => () => {
      removeMask.current?.();
    },
    [],
  );

  return {
    state,
    frozenItems,
    onClickCreateReport: useCallback(() => dispatch({ type: 'press' }), [dispatch]),
    onExceptionConfirm: useCallback((text: string) => dispatch({ type: 'exceptionConfirm', text }), [dispatch]),
    onExceptionInputFocus: useCallback(() => dispatch({ type: 'exceptionInputFocus' }), [dispatch]),
    onExceptionClose: useCallback(() => dispatch({ type: 'exceptionClose' }), [dispatch]),
    onCodeDialogClose: useCallback(() => dispatch({ type: 'codeDialogClose' }), [dispatch]),
    onNewSeries: useCallback(() => dispatch({ type: 'newSeries' }), [dispatch]),
  };
}
