import { describe, expect, it } from 'vitest';
import { InspectionAbilityCode as C, InspectionItemResult as R } from '../../types/enums';
import { buildInspectionItems } from '../inspection/model/rows';
import { initialInspectionInfo, withItemOpen, withManualResults, withSerialNumber } from '../inspection/model/state';
import type { LaptopInspectionInfo, ManualResultMap } from '../inspection/types';
import { decideResume, JOURNAL_MAX_AGE_MS, planRestore, productToRestore, readSession, sessionOf, type RestorePlan } from './session';
import type { JournalSession, LoadedJournal } from './types';

const NOW = 1_760_000_000_000;
const PRO = { productId: 11, categoryId: 5, productName: 'MacBook Pro 16英寸' };
const AIR = { productId: 12, categoryId: 5, productName: 'MacBook Air' };
const NONE = { productId: 0, categoryId: 5, productName: '无法确认此型号' };
const passed = (at: number) => ({ result: R.Pass, inspectionDt: at });

/** Today's model with its items ready: six interactive items, speaker and microphone in one row. */
function today(codes: C[], more: Partial<LaptopInspectionInfo> = {}): LaptopInspectionInfo {
  const support = Object.fromEntries(codes.map((code) => [code, true]));
  return {
    ...initialInspectionInfo(),
    device: { serialNumber: 'C02ZV4K7MD6T', inspectionDt: 1 },
    inspectionCodes: codes,
    supportMap: support,
    autoResults: {},
    selectedProduct: PRO,
    matchedProductList: [PRO, AIR, NONE],
    ...more,
  };
}

const SIX = [C.LaptopKeyboard, C.LaptopTouchPanel, C.LaptopLoudSpeaker, C.LaptopMic, C.LaptopCamera, C.LaptopUsbInterface, C.LaptopTouchBar];

/** The plan applied with the model's own state rules (as the hook does through the model). */
function apply(info: LaptopInspectionInfo, plan: RestorePlan): LaptopInspectionInfo {
  let next = info;
  for (const [code, open] of plan.switches) next = withItemOpen(next, code, open);
  next = withManualResults(next, plan.results, true);
  return plan.serialNumber === undefined ? next : withSerialNumber(next, plan.serialNumber);
}

const rowResults = (info: LaptopInspectionInfo) =>
  Object.fromEntries((buildInspectionItems(info) ?? []).map((row) => [row.code, `${row.isOpen ? 'open' : 'closed'} ${row.result}`]));

const journal = (session: unknown, savedAt = NOW - 60_000): LoadedJournal => ({
  version: 1,
  serialNumber: 'C02ZV4K7MD6T',
  revision: 7,
  savedAt,
  session,
});

describe('whether a saved journal is resumed', () => {
  const unfinished = { itemOpen: {}, results: { LaptopKeyboard: passed(5) } };
  it.each([
    ['no journal', undefined, 'none'],
    ['an unfinished inspection of a minute ago', journal(unfinished), 'resume'],
    ['a report was created for it', journal({ ...unfinished, reportNo: 'R2024' }), 'skip done'],
    ['saved a day ago', journal(unfinished, NOW - JOURNAL_MAX_AGE_MS), 'skip old'],
    ['saved a day and more ago', journal(unfinished, NOW - JOURNAL_MAX_AGE_MS - 1), 'skip old'],
    ['an empty report number is no report', journal({ ...unfinished, reportNo: '' }), 'resume'],
  ])('%s', (_, saved, expected) => {
    const decision = decideResume(saved, NOW);
    expect(decision.kind === 'skip' ? `skip ${decision.reason}` : decision.kind).toBe(expected);
  });

  it('reads only what is a session: malformed results, unknown items and a bad product are left out', () => {
    const session = readSession({
      product: { productId: '11', categoryId: 5, productName: 'x' },
      serialNumber: 42,
      itemOpen: { LaptopCamera: false, LaptopFloppy: true, LaptopKeyboard: 'yes' },
      results: {
        LaptopKeyboard: { result: '1', inspectionDt: 5, screenShotUrl: 'https://oss/k.png', screenShotPath: 'snapshot/k.png' },
        LaptopCamera: { result: '0', inspectionDt: 5 },
        LaptopTouchBar: { result: '2' },
        LaptopFloppy: { result: '1', inspectionDt: 5 },
      },
    });
    expect(session).toEqual({
      itemOpen: { LaptopCamera: false },
      results: { LaptopKeyboard: { result: '1', inspectionDt: 5, screenShotUrl: 'https://oss/k.png', screenShotPath: 'snapshot/k.png' } },
    });
    expect(readSession('garbage')).toEqual({ itemOpen: {}, results: {} });
  });
});

describe('restoring onto today’s rows', () => {
  it('puts back the results of items still offered, drops the others, and counts rows (speaker and microphone are one)', () => {
    const session: JournalSession = {
      itemOpen: {},
      results: {
        [C.LaptopKeyboard]: passed(10),
        [C.LaptopLoudSpeaker]: passed(11),
        [C.LaptopMic]: { result: R.UnPass, inspectionDt: 11, micSoundFileUrl: 'https://oss/mic.wav', micSoundFilePath: 'inspection/mic.wav' },
        [C.LaptopTouchScreen]: passed(12),
      },
    };
    // Today the product offers no touch screen.
    const info = today(SIX);
    const plan = planRestore(info, session);
    expect(plan.restoredRows).toEqual([C.LaptopKeyboard, C.LaptopLoudSpeaker]);
    expect(plan.dropped).toEqual([C.LaptopTouchScreen]);
    const restored = apply(info, plan);
    expect(rowResults(restored)).toEqual({
      LaptopKeyboard: 'open 1',
      LaptopTouchPanel: 'open 0',
      LaptopLoudSpeaker: 'open 2',
      LaptopCamera: 'open 0',
      LaptopUsbInterface: 'open 0',
      LaptopTouchBar: 'open 0',
    });
    expect(restored.manualInspectionResults[C.LaptopMic]?.micSoundFileUrl).toBe('https://oss/mic.wav');
    expect(restored.manualInspectionResults[C.LaptopKeyboard]?.inspectionDt).toBe(10);
  });

  it('a microphone result alone is kept where the list offers only the microphone', () => {
    const plan = planRestore(today([C.LaptopKeyboard, C.LaptopMic]), { itemOpen: {}, results: { [C.LaptopMic]: passed(3) } });
    expect(plan.results).toEqual({ [C.LaptopMic]: passed(3) });
    expect(plan.restoredRows).toEqual([C.LaptopLoudSpeaker]);
  });

  it('restores switches and the corrected serial; a result newer than the journal stays', () => {
    const session: JournalSession = {
      serialNumber: 'C02TEST1MD6T',
      itemOpen: { [C.LaptopCamera]: false, [C.LaptopTouchScreen]: true, [C.LaptopKeyboard]: true },
      results: { [C.LaptopKeyboard]: passed(1), [C.LaptopTouchPanel]: passed(2), [C.LaptopCamera]: passed(3) },
    };
    const info = today(SIX, { manualInspectionResults: { [C.LaptopTouchPanel]: { result: R.UnPass, inspectionDt: 99 } } });
    const plan = planRestore(info, session);
    // The touch screen is not offered: its switch has no row to go to.
    expect(plan.switches).toEqual([
      [C.LaptopCamera, false],
      [C.LaptopKeyboard, true],
    ]);
    expect(plan.dropped).toEqual([]);
    const restored = apply(info, plan);
    expect(restored.device?.serialNumber).toBe('C02TEST1MD6T');
    expect(rowResults(restored)).toMatchObject({ LaptopKeyboard: 'open 1', LaptopTouchPanel: 'open 2', LaptopCamera: 'closed 0' });
    expect(plan.restoredRows).toEqual([C.LaptopKeyboard]);
  });

  it('switches to the product chosen then only while it is still offered and differs', () => {
    const chose = (product: typeof AIR): JournalSession => ({ product, itemOpen: {}, results: {} });
    expect(productToRestore(chose(AIR), today(SIX))).toBe(AIR);
    expect(productToRestore(chose(PRO), today(SIX))).toBeUndefined();
    expect(productToRestore(chose({ ...AIR, productId: 99 }), today(SIX))).toBeUndefined();
    expect(productToRestore(chose(AIR), today(SIX, { matchedProductList: [] }))).toBeUndefined();
  });
});

describe('the session saved', () => {
  const tested: ManualResultMap = { [C.LaptopKeyboard]: { ...passed(4), screenShotUrl: 'https://oss/k.png', screenShotPath: 'snapshot/k.png' } };
  const info = withSerialNumber(withManualResults(withItemOpen(today(SIX), C.LaptopCamera, false), tested, true), 'C02TEST1MD6T');

  it('holds the product, the serial as shown, the switches and the results with their files', () => {
    expect(sessionOf(info)).toEqual({
      product: PRO,
      serialNumber: 'C02TEST1MD6T',
      itemOpen: { LaptopCamera: false },
      results: tested,
    });
  });

  it('a created report marks it done: never resumed', () => {
    const done = sessionOf(info, 'R20241218001');
    expect(done.reportNo).toBe('R20241218001');
    expect(decideResume(journal(JSON.parse(JSON.stringify(done))), NOW)).toEqual({ kind: 'skip', reason: 'done' });
  });

  it('"重新检测" clears the results (and the report): the next restore brings none back', () => {
    const cleared = sessionOf(withManualResults(info, {}, false));
    expect(cleared.results).toEqual({});
    expect(cleared.reportNo).toBeUndefined();
    const decision = decideResume(journal(cleared), NOW);
    expect(decision.kind).toBe('resume');
    if (decision.kind === 'resume') expect(planRestore(today(SIX), decision.session).restoredRows).toEqual([]);
  });
});
