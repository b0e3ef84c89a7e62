/**
 * The journal's rules, pure: the session saved from the model's state, whether a saved
 * journal may be restored, and how it is restored onto the rows of today's item list.
 */
import { InspectionAbilityCode as Code, InspectionItemResult } from '../../types/enums';
import type { MatchedProduct } from '../../types/server';
import type { LaptopInspectionInfo, ManualInspectionResult, ManualResultMap } from '../inspection/types';
import type { JournalSession, LoadedJournal } from './types';

/** A journal older than this is an inspection given up, not one to resume. */
export const JOURNAL_MAX_AGE_MS = 24 * 60 * 60 * 1000;

const CODES = new Set<string>(Object.values(Code));
const RESULTS = new Set<string>([InspectionItemResult.Pass, InspectionItemResult.UnPass]);

/** The session as it stands in the model; `reportNo` once a report was created for it. */
export function sessionOf(info: LaptopInspectionInfo, reportNo?: string): JournalSession {
  const session: JournalSession = {
    itemOpen: { ...info.manualInspectionOpen },
    results: { ...info.manualInspectionResults },
  };
  if (info.selectedProduct) session.product = { ...info.selectedProduct };
  if (info.device?.serialNumber !== undefined) session.serialNumber = info.device.serialNumber;
  if (reportNo) session.reportNo = reportNo;
  return session;
}

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

function readResult(value: unknown): ManualInspectionResult | undefined {
  if (!isRecord(value) || typeof value.result !== 'string' || !RESULTS.has(value.result)) return undefined;
  if (typeof value.inspectionDt !== 'number') return undefined;
  const result: ManualInspectionResult = { result: value.result as InspectionItemResult, inspectionDt: value.inspectionDt };
  for (const key of ['screenShotUrl', 'micSoundFileUrl', 'screenShotPath', 'micSoundFilePath'] as const) {
    if (typeof value[key] === 'string') result[key] = value[key] as string;
  }
  return result;
}

function readProduct(value: unknown): MatchedProduct | undefined {
  if (!isRecord(value)) return undefined;
  const { categoryId, productId, productName } = value;
  if (typeof categoryId !== 'number' || typeof productId !== 'number' || typeof productName !== 'string') return undefined;
  return { categoryId, productId, productName };
}

/** The session of a saved journal, with whatever does not read as one left out. */
export function readSession(value: unknown): JournalSession {
  const source = isRecord(value) ? value : {};
  const session: JournalSession = { itemOpen: {}, results: {} };
  const product = readProduct(source.product);
  if (product) session.product = product;
  if (typeof source.serialNumber === 'string') session.serialNumber = source.serialNumber;
  if (typeof source.reportNo === 'string' && source.reportNo !== '') session.reportNo = source.reportNo;
  for (const [code, open] of Object.entries(isRecord(source.itemOpen) ? source.itemOpen : {})) {
    if (CODES.has(code) && typeof open === 'boolean') session.itemOpen[code as Code] = open;
  }
  for (const [code, raw] of Object.entries(isRecord(source.results) ? source.results : {})) {
    const result = CODES.has(code) ? readResult(raw) : undefined;
    if (result) session.results[code as Code] = result;
  }
  return session;
}

export type ResumeDecision =
  | { kind: 'none' }
  | { kind: 'skip'; reason: 'done' | 'old' }
  | { kind: 'resume'; session: JournalSession };

/** Whether a saved journal is an unfinished inspection to resume: younger than a day, no report. */
export function decideResume(journal: LoadedJournal | undefined, now: number): ResumeDecision {
  if (!journal) return { kind: 'none' };
  const session = readSession(journal.session);
  if (session.reportNo) return { kind: 'skip', reason: 'done' };
  if (!(now - journal.savedAt < JOURNAL_MAX_AGE_MS)) return { kind: 'skip', reason: 'old' };
  return { kind: 'resume', session };
}

const sameProduct = (a?: MatchedProduct, b?: MatchedProduct) =>
  a !== undefined && b !== undefined && a.productId === b.productId && a.categoryId === b.categoryId;

/** The offered product that the journal had chosen, if it is still offered. */
export function journalProductAmong(session: JournalSession, offered: readonly MatchedProduct[]): MatchedProduct | undefined {
  return offered.find((product) => sameProduct(product, session.product));
}

/**
 * The product to switch to before the results are restored: the journal's choice, when it
 * differs from today's and is still offered.
 */
export function productToRestore(session: JournalSession, info: LaptopInspectionInfo): MatchedProduct | undefined {
  if (!session.product || sameProduct(session.product, info.selectedProduct)) return undefined;
  return journalProductAmong(session, info.matchedProductList);
}

/** The row that shows a code's result (speaker and microphone share one). */
const rowCodeOf = (code: Code) => (code === Code.LaptopMic ? Code.LaptopLoudSpeaker : code);

export interface RestorePlan {
  /** The inspector's switches of items still in the list, not switched again since. */
  switches: [Code, boolean][];
  /** The results of items still in the list (and switched on), to merge under today's. */
  results: ManualResultMap;
  /** The corrected serial number, when it differs from today's. */
  serialNumber?: string;
  /** The rows that get a result back, in row order. */
  restoredRows: Code[];
  /** Codes whose results are dropped: their items are no longer offered. */
  dropped: Code[];
}

/** How a journal's session goes onto today's item list (the model's operations apply it). */
export function planRestore(info: LaptopInspectionInfo, session: JournalSession): RestorePlan {
  const listed = (info.inspectionCodes ?? []).map(rowCodeOf);
  const inList = (code: Code) => listed.includes(rowCodeOf(code));
  const switches = (Object.entries(session.itemOpen) as [Code, boolean][]).filter(
    ([code]) => inList(code) && info.manualInspectionOpen[code] === undefined,
  );
  const switchedOff = (code: Code) => switches.some(([switched, open]) => switched === code && !open);
  const results: ManualResultMap = {};
  const dropped: Code[] = [];
  for (const [code, result] of Object.entries(session.results) as [Code, ManualInspectionResult][]) {
    if (!inList(code)) dropped.push(code);
    else if (!switchedOff(code) && info.manualInspectionResults[code] === undefined) results[code] = result;
  }
  const rows = new Set(Object.keys(results).map((code) => rowCodeOf(code as Code)));
  const plan: RestorePlan = { switches, results, restoredRows: [...new Set(listed)].filter((code) => rows.has(code)), dropped };
  if (session.serialNumber !== undefined && session.serialNumber !== info.device?.serialNumber) plan.serialNumber = session.serialNumber;
  return plan;
}
