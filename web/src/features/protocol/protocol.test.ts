import { describe, expect, it } from 'vitest';
import { InspectionAbilityCode as C, InspectionItemResult as R } from '../../types/enums';
import type { InspectionAbilityItem } from '../inspection/types';
import { completeEntry, completeRecords } from './completeData';
import { getNextInspectionItem, type NextItemQuery } from './nextItem';
import { needScreenShotOf } from './startData';

function row(code: C, result = R.Unknown, extra: Partial<InspectionAbilityItem> = {}): InspectionAbilityItem {
  return { code, name: code, isAuto: false, isOpen: true, result, ...extra };
}

const items: InspectionAbilityItem[] = [
  row(C.LaptopWifi, R.Pass, { isAuto: true }),
  row(C.LaptopKeyboard, R.Pass),
  row(C.LaptopTouchScreen, R.Unknown, { isOpen: false }),
  row(C.LaptopTouchPanel, R.UnPass),
  row(C.LaptopLoudSpeaker),
  row(C.LaptopCamera, R.Pass),
  row(C.LaptopFingerprint, R.Unknown, { isAuto: true }),
  row(C.LaptopTouchBar),
];

describe('getNextInspectionItem', () => {
  it.each<[string, NextItemQuery, string | undefined]>([
    ['continue: the first untested candidate', {}, '扬声器与麦克风检测 3/5'],
    ['new series: the first candidate, tested or not', { first: true }, '键盘检测 1/5'],
    ['one chosen item, whatever its result', { targetCode: C.LaptopCamera }, '摄像头检测 4/5'],
    ['next: the first untested candidate after the target', { targetCode: C.LaptopLoudSpeaker, next: true }, 'Touch Bar检测 5/5'],
    ['next after the last candidate: none', { targetCode: C.LaptopTouchBar, next: true }, undefined],
    ['a switched-off item is no candidate', { targetCode: C.LaptopTouchScreen }, undefined],
    ['an automatic item is no candidate', { targetCode: C.LaptopWifi }, undefined],
  ])('%s', (_name, query, title) => {
    expect(getNextInspectionItem(items, query)?.title).toBe(title);
  });

  it('builds the start data with the route, the code and the whole item list', () => {
    expect(getNextInspectionItem(items, { first: true }, 'LaptopKeyboard,LaptopCamera')).toEqual({
      title: '键盘检测 1/5',
      url: '/inspection/keyboard',
      code: C.LaptopKeyboard,
      needScreenShot: true,
      inspectionItems: items,
    });
  });

  it('a candidate without a page gives nothing; a single candidate is 1/1; no list gives nothing', () => {
    expect(getNextInspectionItem([row(C.LaptopMic)], { first: true })).toBeUndefined();
    expect(getNextInspectionItem([row(C.LaptopUsbInterface)], {})?.title).toBe('USB检测 1/1');
    expect(getNextInspectionItem(undefined, { first: true })).toBeUndefined();
  });
});

describe('needScreenShotOf', () => {
  it.each<[C, string | undefined, boolean | undefined]>([
    [C.LaptopKeyboard, undefined, undefined],
    [C.LaptopKeyboard, '', false],
    [C.LaptopKeyboard, 'LaptopCamera|LaptopKeyboard', true],
    [C.LaptopTouchBar, 'LaptopKeyboard', false],
    [C.LaptopLoudSpeaker, 'LaptopMic', true],
    [C.LaptopLoudSpeaker, 'LaptopLoudSpeaker', true],
    [C.LaptopLoudSpeaker, 'LaptopCamera', false],
  ])('%s with %j', (code, codes, expected) => {
    expect(needScreenShotOf(code, codes)).toBe(expected);
  });
});

describe('complete data', () => {
  it('an entry carries the screenshot only when one was taken or tried', () => {
    expect(completeEntry(C.LaptopKeyboard, true)).toEqual({ code: C.LaptopKeyboard, result: R.Pass });
    expect(completeEntry(C.LaptopKeyboard, false, '')).toEqual({ code: C.LaptopKeyboard, result: R.UnPass, screenShot: '' });
  });

  it('records upload non-empty files only and keep every entry under its code', () => {
    const uploaded: string[] = [];
    const upload = (path: string) => {
      uploaded.push(path);
      return `https://oss/${path}`;
    };
    const records = completeRecords(
      [
        { code: C.LaptopLoudSpeaker, result: R.Pass, screenShot: 'snapshot/snapshot-1.png' },
        { code: C.LaptopMic, result: R.UnPass, screenShot: '', micSoundFile: 'inspection/mic.wav' },
      ],
      upload,
      42,
    );
    expect(records).toEqual({
      LaptopLoudSpeaker: {
        result: R.Pass,
        inspectionDt: 42,
        screenShotUrl: 'https://oss/snapshot/snapshot-1.png',
        screenShotPath: 'snapshot/snapshot-1.png',
      },
      LaptopMic: { result: R.UnPass, inspectionDt: 42, micSoundFileUrl: 'https://oss/inspection/mic.wav', micSoundFilePath: 'inspection/mic.wav' },
    });
    expect(uploaded).toEqual(['snapshot/snapshot-1.png', 'inspection/mic.wav']);
  });
});
