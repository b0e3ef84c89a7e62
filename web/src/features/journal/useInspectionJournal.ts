/**
 * The main window's inspection journal: reads the machine's journal once its serial number
 * is in, restores an unfinished inspection onto the item list once that is ready, and from
 * then on hands every change of the session to the back end. The rules live in session.ts.
 */
import { useCallback, useEffect, useRef, useState } from 'react';
import { toast } from '../../components/toast';
import type { MatchedProduct } from '../../types/server';
import { invokeLog } from '../../utils/invokeLog';
import { sleep } from '../../utils/sleep';
import type { LaptopInspectionModel } from '../inspection/types';
import { loadJournal, saveJournal } from './journalChannel';
import { decideResume, journalProductAmong, planRestore, productToRestore, sessionOf } from './session';
import { JOURNAL_LOG_PREFIX, restoredTip } from './texts';
import type { JournalSession } from './types';

/** Waiting for the serial number; reading the journal; waiting for the item list; saving; off. */
type Phase = 'serial' | 'loading' | 'restoring' | 'saving' | 'off';

export interface InspectionJournal {
  /**
   * The product the unfinished inspection had chosen among these offered ones, if any; once
   * the journal has been read (matching may finish first), at most JOURNAL_READ_WAIT_MS.
   */
  productForDialog: (offered: readonly MatchedProduct[]) => Promise<MatchedProduct | undefined>;
  /** A report was created: the journal is done. */
  markReportCreated: (reportNo: string) => void;
  /** "重新检测": a new series, no report yet. */
  onNewSeries: () => void;
}

const log = (text: string) => invokeLog.info(`${JOURNAL_LOG_PREFIX} -> ${text}`);

/** How long the product choice waits for the journal to be read (a local file: milliseconds). */
export const JOURNAL_READ_WAIT_MS = 3000;

/** A promise with its resolve function, made once per window life. */
function useSignal() {
  const signal = useRef<{ promise: Promise<void>; resolve: () => void }>();
  if (!signal.current) {
    let resolve: () => void = () => undefined;
    const promise = new Promise<void>((r) => (resolve = r));
    signal.current = { promise, resolve };
  }
  return signal.current;
}

export function useInspectionJournal(model: LaptopInspectionModel): InspectionJournal {
  const { info, inspectionItems } = model;
  const [phase, setPhase] = useState<Phase>('serial');
  const [reportNo, setReportNo] = useState<string>();
  const serial = useRef('');
  const resumed = useRef<JournalSession>();
  const productSwitched = useRef(false);
  const revision = useRef(0);
  const lastSaved = useRef('');
  const latest = useRef(model);
  latest.current = model;
  // Resolved once the journal is read and decided on (or there is none to read).
  const decided = useSignal();
  useEffect(() => {
    if (phase !== 'serial' && phase !== 'loading') decided.resolve();
  }, [phase, decided]);

  // The key is the serial number as read from the machine (the fact's first value), never
  // the one the inspector corrects later.
  const device = info.device;
  useEffect(() => {
    if (phase !== 'serial' || device?.inspectionDt === undefined) return;
    const read = device.serialNumber ?? '';
    if (read.trim() === '') {
      log('off: the machine gave no serial number');
      setPhase('off');
      return;
    }
    serial.current = read;
    setPhase('loading');
    void loadJournal(read).then((journal) => {
      const decision = decideResume(journal, Date.now());
      revision.current = journal?.revision ?? 0;
      if (decision.kind === 'resume') {
        log(`unfinished inspection saved at ${journal?.savedAt}, restored once the item list is ready`);
        resumed.current = decision.session;
        setPhase('restoring');
      } else {
        if (decision.kind === 'skip') log(`journal not restored: ${decision.reason}`);
        setPhase('saving');
      }
    });
  }, [phase, device]);

  // The restore, once the item list is ready: first the product chosen then (when it is
  // still offered), then switches, results and the corrected serial onto today's rows.
  useEffect(() => {
    const session = resumed.current;
    if (phase !== 'restoring' || !session || !inspectionItems) return;
    const current = latest.current;
    const product = productSwitched.current ? undefined : productToRestore(session, current.info);
    if (product) {
      productSwitched.current = true;
      log(`product restored: ${JSON.stringify(product)}`);
      current.setSelectedProduct(product);
      return;
    }
    const plan = planRestore(current.info, session);
    for (const [code, open] of plan.switches) current.onChangeAbilityItemOpen(code, open);
    current.setManualInspectionResults(plan.results, true);
    if (plan.serialNumber !== undefined) current.onChangeSN(plan.serialNumber);
    if (plan.dropped.length > 0) log(`results dropped, their items are no longer offered: ${JSON.stringify(plan.dropped)}`);
    log(`restored: ${JSON.stringify(plan.restoredRows)}`);
    if (plan.restoredRows.length > 0) {
      const tip = restoredTip(plan.restoredRows.length);
      toast(tip);
      log(`tip shown: ${tip}`);
    }
    resumed.current = undefined;
    setPhase('saving');
  }, [phase, inspectionItems]);

  // Every change of the session is handed over as it happens; the screen never waits.
  const { selectedProduct, manualInspectionOpen, manualInspectionResults } = info;
  const shownSerial = device?.serialNumber;
  useEffect(() => {
    if (phase !== 'saving') return;
    const session = sessionOf(latest.current.info, reportNo);
    const text = JSON.stringify(session);
    if (text === lastSaved.current) return;
    lastSaved.current = text;
    revision.current += 1;
    void saveJournal(serial.current, revision.current, session);
  }, [phase, reportNo, selectedProduct, shownSerial, manualInspectionOpen, manualInspectionResults]);

  const productForDialog = useCallback(
    async (offered: readonly MatchedProduct[]) => {
      await Promise.race([decided.promise, sleep(JOURNAL_READ_WAIT_MS)]);
      return resumed.current ? journalProductAmong(resumed.current, offered) : undefined;
    },
    [decided],
  );
  const markReportCreated = useCallback((number: string) => setReportNo(number), []);
  const onNewSeries = useCallback(() => setReportNo(undefined), []);
  return { productForDialog, markReportCreated, onNewSeries };
}
