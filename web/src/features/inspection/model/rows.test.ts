import { describe, expect, it } from 'vitest';
import { InspectionAbilityCode as Code, InspectionItemResult as R } from '../../../types/enums';
import { INSPECTION_ABILITY_CODES_ALL } from '../constants';
import type { LaptopInspectionInfo, ManualResultMap } from '../types';
import { buildInspectionItems, countInspection } from './rows';
import { initialInspectionInfo, withItemOpen } from './state';

const manual = (result: R) => ({ result, inspectionDt: 1 });

function info(extra: Partial<LaptopInspectionInfo> = {}): LaptopInspectionInfo {
  return {
    ...initialInspectionInfo(),
    inspectionCodes: [...INSPECTION_ABILITY_CODES_ALL],
    supportMap: {
      [Code.LaptopWifi]: true,
      [Code.LaptopBlueTooth]: true,
      [Code.LaptopKeyboard]: true,
      [Code.LaptopLoudSpeaker]: true,
      [Code.LaptopMic]: true,
      [Code.LaptopFingerprint]: false,
    },
    autoResults: { [Code.LaptopWifi]: R.Pass },
    ...extra,
  };
}

describe('item rows', () => {
  it('are absent until the items, the support map and the automatic results are known', () => {
    expect(buildInspectionItems(info({ inspectionCodes: undefined }))).toBeUndefined();
    expect(buildInspectionItems(info({ supportMap: undefined }))).toBeUndefined();
    expect(buildInspectionItems(info({ autoResults: undefined }))).toBeUndefined();
  });

  it('merge speaker and microphone into one row, open where supported', () => {
    const rows = buildInspectionItems(info())!;
    expect(rows.map((row) => row.code)).toEqual([
      Code.LaptopWifi,
      Code.LaptopBlueTooth,
      Code.LaptopKeyboard,
      Code.LaptopTouchScreen,
      Code.LaptopTouchPanel,
      Code.LaptopLoudSpeaker,
      Code.LaptopCamera,
      Code.LaptopFingerprint,
      Code.LaptopUsbInterface,
      Code.LaptopTouchBar,
    ]);
    expect(rows[0]).toEqual({ code: Code.LaptopWifi, name: 'WIFI', isAuto: true, isOpen: true, result: R.Pass });
    expect(rows.filter((row) => row.isOpen).map((row) => row.code)).toEqual([
      Code.LaptopWifi,
      Code.LaptopBlueTooth,
      Code.LaptopKeyboard,
      Code.LaptopLoudSpeaker,
    ]);
  });

  it.each<[string, ManualResultMap, R]>([
    ['both passed', { LaptopLoudSpeaker: manual(R.Pass), LaptopMic: manual(R.Pass) }, R.Pass],
    ['speaker passed, microphone failed', { LaptopLoudSpeaker: manual(R.Pass), LaptopMic: manual(R.UnPass) }, R.UnPass],
    ['only the speaker', { LaptopLoudSpeaker: manual(R.Pass) }, R.Unknown],
    ['nothing', {}, R.Unknown],
  ])('speaker row: %s', (_name, results, expected) => {
    const row = buildInspectionItems(info({ manualInspectionResults: results }))!.find((r) => r.code === Code.LaptopLoudSpeaker);
    expect(row?.result).toBe(expected);
  });

  it('speaker row support: always for gateway items, else only with both parts supported', () => {
    const micOnly = { inspectionCodes: [Code.LaptopKeyboard, Code.LaptopMic], supportMap: { [Code.LaptopMic]: true } };
    expect(buildInspectionItems(info({ ...micOnly, isInspectionCodesFromApi: true }))?.[1]).toMatchObject({
      code: Code.LaptopLoudSpeaker,
      name: '扬声器与麦克风',
      isOpen: true,
    });
    expect(buildInspectionItems(info(micOnly))?.[1].isOpen).toBe(false);
  });

  it('the user switch wins over support; switching off clears the result', () => {
    let state = info({ manualInspectionResults: { LaptopKeyboard: manual(R.Pass), LaptopLoudSpeaker: manual(R.Pass), LaptopMic: manual(R.Pass) } });
    state = withItemOpen(state, Code.LaptopKeyboard, false);
    state = withItemOpen(state, Code.LaptopLoudSpeaker, false);
    state = withItemOpen(state, Code.LaptopWifi, false);
    state = withItemOpen(state, Code.LaptopFingerprint, true);
    expect(state.manualInspectionResults).toEqual({ LaptopMic: manual(R.Pass) });
    expect(state.autoResults).toEqual({});
    const rows = buildInspectionItems(state)!;
    expect(rows.filter((row) => row.isOpen).map((row) => row.code)).toEqual([Code.LaptopBlueTooth, Code.LaptopFingerprint]);
  });
});

describe('countInspection', () => {
  it('counts open rows only, by kind', () => {
    const state = info({
      autoResults: { [Code.LaptopWifi]: R.Pass, [Code.LaptopBlueTooth]: R.UnPass, [Code.LaptopFingerprint]: R.Pass },
      manualInspectionResults: { LaptopKeyboard: manual(R.UnPass), LaptopCamera: manual(R.Pass) },
    });
    expect(countInspection(buildInspectionItems(state))).toEqual({
      needAutoTotal: 2,
      autoInspected: 2,
      needManualTotal: 2,
      manualInspected: 1,
    });
    expect(countInspection(undefined)).toEqual({ needAutoTotal: 0, autoInspected: 0, needManualTotal: 0, manualInspected: 0 });
  });
});
