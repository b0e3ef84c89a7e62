import { act, renderHook, waitFor } from '@testing-library/react';
import { useMemo, useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { FakeBridge } from '../../platform/fake';
import { envelope, logLines, recordToasts, setupFakeBridge } from '../../test/harness';
import { InspectionAbilityCode as C, InspectionItemResult as R } from '../../types/enums';
import type { MatchedProduct } from '../../types/server';
import { buildInspectionItems, countInspection } from '../inspection/model/rows';
import { initialInspectionInfo, withItemOpen, withManualResults, withSerialNumber } from '../inspection/model/state';
import type { LaptopInspectionInfo, LaptopInspectionModel } from '../inspection/types';
import { JOURNAL_READ_WAIT_MS, useInspectionJournal } from './useInspectionJournal';

const SERIAL = 'C02ZV4K7MD6T';
const PRO = { productId: 11, categoryId: 5, productName: 'MacBook Pro 16英寸' };
const AIR = { productId: 12, categoryId: 5, productName: 'MacBook Air' };
const CODES = [C.LaptopKeyboard, C.LaptopTouchPanel, C.LaptopCamera];
const passed = (at: number) => ({ result: R.Pass, inspectionDt: at });

/** A stand-in of the model on the real state rules; `ready` gives it facts and items. */
function useModel() {
  const [info, setInfo] = useState<LaptopInspectionInfo>(initialInspectionInfo);
  const items = useMemo(() => buildInspectionItems(info), [info]);
  const model: LaptopInspectionModel = {
    info,
    inspectionItems: items,
    inspectionCount: countInspection(items),
    setSelectedProduct: (product: MatchedProduct) => setInfo((s) => ({ ...s, selectedProduct: product })),
    onChangeSN: (serial) => setInfo((s) => withSerialNumber(s, serial)),
    getMappingProduct: async () => undefined,
    matchGraphicsCards: async () => undefined,
    getSDCardInfo: async () => true,
    getBatteryCharging: async () => true,
    onChangeAbilityItemOpen: (code, open) => setInfo((s) => withItemOpen(s, code, open)),
    setManualInspectionResults: (results, merge) => setInfo((s) => withManualResults(s, results, merge)),
    transformCreateReportParams: async () => undefined,
  };
  const journal = useInspectionJournal(model);
  return { model, journal, setInfo };
}

/** `saved` is the stored journal, or a reply of the load command's own (one held by the test). */
function setup(saved: unknown, saveReply: () => Promise<string | null> = async () => envelope(200, true)) {
  const fake = setupFakeBridge('main')
    .onCommand('load_inspection_journal', typeof saved === 'function' ? (saved as () => Promise<string>) : envelope(200, saved))
    .onCommand('save_inspection_journal', saveReply);
  const toasts = recordToasts();
  const hook = renderHook(() => useModel());
  return { fake, hook, toasts };
}

const facts = (serial = SERIAL) => (s: LaptopInspectionInfo) => ({ ...s, device: { serialNumber: serial, inspectionDt: 1 } });
const items = (s: LaptopInspectionInfo): LaptopInspectionInfo => ({
  ...s,
  selectedProduct: s.selectedProduct ?? PRO,
  matchedProductList: [PRO, AIR],
  inspectionCodes: CODES,
  supportMap: Object.fromEntries(CODES.map((code) => [code, true])),
  autoResults: {},
});

const saves = (fake: FakeBridge) =>
  fake.calls('save_inspection_journal') as Array<{ serialNumber: string; revision: number; session: Record<string, unknown> }>;

const savedJournal = (session: unknown, savedAt = Date.now() - 60_000) => ({ version: 1, serialNumber: SERIAL, revision: 7, savedAt, session });

afterEach(() => document.querySelectorAll('.kv-toast-layer').forEach((node) => node.remove()));

describe('the inspection journal of the main window', () => {
  it('restores an unfinished inspection once the items are ready, shows the tip, then saves on from the stored revision', async () => {
    const { fake, hook, toasts } = setup(
      savedJournal({
        product: AIR,
        itemOpen: { LaptopCamera: false },
        results: { LaptopKeyboard: passed(5), LaptopTouchPanel: passed(6), LaptopTouchBar: passed(7) },
      }),
    );
    act(() => hook.result.current.setInfo(facts()));
    await waitFor(() => expect(fake.calls('load_inspection_journal')).toEqual([{ serialNumber: SERIAL }]));
    // Nothing is saved before the restore: the journal must not be replaced by an empty session.
    await waitFor(() => expect(logLines(fake).some((line) => line.includes('restored once the item list is ready'))).toBe(true));
    expect(saves(fake)).toEqual([]);

    act(() => hook.result.current.setInfo(items));
    await waitFor(() => expect(toasts).toEqual(['已恢复上次未完成的检测结果（2项）']));
    expect(logLines(fake)).toContain('info: inspectionJournal -> tip shown: 已恢复上次未完成的检测结果（2项）');
    const { info, inspectionItems } = hook.result.current.model;
    expect(info.selectedProduct).toBe(AIR);
    expect(inspectionItems?.map((row) => [row.code, row.isOpen, row.result])).toEqual([
      [C.LaptopKeyboard, true, R.Pass],
      [C.LaptopTouchPanel, true, R.Pass],
      [C.LaptopCamera, false, R.Unknown],
    ]);
    expect(logLines(fake)).toContain('info: inspectionJournal -> results dropped, their items are no longer offered: ["LaptopTouchBar"]');
    await waitFor(() => expect(saves(fake)).toHaveLength(1));
    expect(saves(fake)[0]).toMatchObject({ serialNumber: SERIAL, revision: 8, session: { product: AIR, itemOpen: { LaptopCamera: false } } });
    expect(Object.keys(saves(fake)[0].session.results as object)).toEqual(['LaptopKeyboard', 'LaptopTouchPanel']);
  });

  it('hands every change over without waiting for the back end; keyed by the serial as read', async () => {
    // The back end never answers: the page goes on all the same.
    const { fake, hook, toasts } = setup(null, () => new Promise<string | null>(() => undefined));
    act(() => hook.result.current.setInfo(facts()));
    act(() => hook.result.current.setInfo(items));
    await waitFor(() => expect(saves(fake)).toHaveLength(1));
    act(() => hook.result.current.model.setManualInspectionResults({ [C.LaptopKeyboard]: passed(20) }, true));
    act(() => hook.result.current.model.onChangeSN('C02TEST1MD6T'));
    act(() => hook.result.current.model.onChangeAbilityItemOpen(C.LaptopCamera, false));
    await waitFor(() => expect(saves(fake)).toHaveLength(4));
    expect(saves(fake).map((save) => [save.serialNumber, save.revision])).toEqual([
      [SERIAL, 1],
      [SERIAL, 2],
      [SERIAL, 3],
      [SERIAL, 4],
    ]);
    expect(saves(fake)[3].session).toEqual({
      product: PRO,
      serialNumber: 'C02TEST1MD6T',
      itemOpen: { LaptopCamera: false },
      results: { LaptopKeyboard: passed(20) },
    });
    expect(toasts).toEqual([]);
  });

  it('a created report marks the journal done; "重新检测" starts a new one', async () => {
    const { fake, hook } = setup(null);
    act(() => hook.result.current.setInfo(facts()));
    act(() => hook.result.current.setInfo(items));
    act(() => hook.result.current.model.setManualInspectionResults({ [C.LaptopKeyboard]: passed(20) }, true));
    act(() => hook.result.current.journal.markReportCreated('R20241218001'));
    await waitFor(() => expect(saves(fake).at(-1)?.session.reportNo).toBe('R20241218001'));
    act(() => {
      hook.result.current.journal.onNewSeries();
      hook.result.current.model.setManualInspectionResults({}, false);
    });
    await waitFor(() => expect(saves(fake).at(-1)?.session).toEqual({ product: PRO, serialNumber: SERIAL, itemOpen: {}, results: {} }));
  });

  it('a done journal is not restored: the station starts afresh and saves over it', async () => {
    const { fake, hook, toasts } = setup(savedJournal({ itemOpen: {}, results: { LaptopKeyboard: passed(5) }, reportNo: 'R1' }));
    act(() => hook.result.current.setInfo(facts()));
    await waitFor(() => expect(logLines(fake)).toContain('info: inspectionJournal -> journal not restored: done'));
    act(() => hook.result.current.setInfo(items));
    await waitFor(() => expect(saves(fake).at(-1)?.session.product).toEqual(PRO));
    expect(saves(fake)[0]).toMatchObject({ revision: 8, session: { results: {} } });
    expect(hook.result.current.model.inspectionItems?.[0].result).toBe(R.Unknown);
    expect(toasts).toEqual([]);
  });

  it('a machine without a serial number keeps no journal', async () => {
    const { fake, hook } = setup(null);
    act(() => hook.result.current.setInfo(facts('')));
    act(() => hook.result.current.setInfo(items));
    act(() => hook.result.current.model.setManualInspectionResults({ [C.LaptopKeyboard]: passed(20) }, true));
    await waitFor(() => expect(logLines(fake)).toContain('info: inspectionJournal -> off: the machine gave no serial number'));
    expect(fake.calls('load_inspection_journal')).toEqual([]);
    expect(saves(fake)).toEqual([]);
  });

  it('offers the chosen product where matching offers several, only for an unfinished inspection', async () => {
    const { fake, hook } = setup(savedJournal({ product: AIR, itemOpen: {}, results: {} }));
    act(() => hook.result.current.setInfo(facts()));
    await waitFor(() => expect(fake.calls('load_inspection_journal')).toHaveLength(1));
    expect(await hook.result.current.journal.productForDialog([PRO, { ...AIR }])).toEqual(AIR);
    expect(await hook.result.current.journal.productForDialog([PRO])).toBeUndefined();
  });

  it('matching that finishes before the journal is read waits for it, and no longer than the bound', async () => {
    let answer: (reply: string) => void = () => undefined;
    const { fake, hook: held } = setup(() => new Promise<string>((resolve) => (answer = resolve)));
    act(() => held.result.current.setInfo(facts()));
    await waitFor(() => expect(fake.calls('load_inspection_journal')).toHaveLength(1));
    // Matching asks while the journal is still being read: the answer waits for the journal.
    const asked = held.result.current.journal.productForDialog([PRO, AIR]);
    answer(envelope(200, savedJournal({ product: AIR, itemOpen: {}, results: {} })));
    expect(await asked).toEqual(AIR);

    // A read that never answers holds the dialog back for the bound only.
    vi.useFakeTimers();
    try {
      held.unmount();
      const { hook: hung } = setup(() => new Promise<string>(() => undefined));
      act(() => hung.result.current.setInfo(facts()));
      let chosen: MatchedProduct | undefined | 'waiting' = 'waiting';
      void hung.result.current.journal.productForDialog([PRO, AIR]).then((p) => (chosen = p));
      await act(async () => vi.advanceTimersByTimeAsync(JOURNAL_READ_WAIT_MS - 1));
      expect(chosen).toBe('waiting');
      await act(async () => vi.advanceTimersByTimeAsync(1));
      expect(chosen).toBeUndefined();
    } finally {
      vi.useRealTimers();
    }
  });
});
