import { describe, expect, it } from 'vitest';
import { InspectionAbilityCode as Code, InspectionItemResult as R, OSType } from '../../../types/enums';
import { DiskType, NO_PRODUCT } from '../constants';
import { initialInspectionInfo } from '../model/state';
import type { GraphicsCard, LaptopInspectionInfo } from '../types';
import { buildReportPayload, factsComplete } from './buildReportPayload';
import { diskTotalText } from './diskTotal';
import { chooseGraphicsCard } from './graphicsChoice';
import { reportQrText } from './qrText';
import { submittedCodeRegex } from './submittedCode';

const T = 1000;
const NOW = 9999;
const INPUTS = { osType: OSType.Mac, employeeNo: '2000001', appVersion: '2.1.4', now: NOW };

function state(extra: Partial<LaptopInspectionInfo> = {}): LaptopInspectionInfo {
  return {
    ...initialInspectionInfo(),
    inspectionCodes: [Code.LaptopWifi, Code.LaptopKeyboard, Code.LaptopLoudSpeaker, Code.LaptopMic],
    supportMap: { LaptopWifi: true, LaptopKeyboard: true, LaptopLoudSpeaker: true, LaptopMic: true },
    autoResults: { LaptopWifi: R.Pass },
    autoInspectionDt: 500,
    ...extra,
  };
}

const codesOf = (info: LaptopInspectionInfo) =>
  buildReportPayload(info, INPUTS)!.params.codes.map((c) => [c.appPricePropertyCode, c.appPricePropertyValue]);

describe('diskTotalText', () => {
  // Each band's bounds and the sums just outside them: "sum=text" per entry.
  const SSD = `0=0GB 0.9=0.9GB 1=64GB 79.9=64GB 80=128GB 140=128GB 140.5=140.5GB 150=150GB 209=209GB 210=256GB 250=256GB
    260=256GB 261=261GB 469=469GB 470=512GB 530=512GB 531=531GB 899=899GB 900=1TB 1024=1TB 1200=1TB 1201=1201GB
    1299=1299GB 1300=1.5TB 1600=1.5TB 1601=1601GB 1799=1799GB 1800=2TB 2100=2TB 2101=2101GB 2299=2299GB 2300=2.5TB
    2600=2.5TB 2601=2601GB`;
  const HDD = `0=0GB 199=199GB 200=250GB 250=250GB 260=250GB 261=261GB 469=469GB 470=500GB 500=500GB 510=500GB 511=511GB
    899=899GB 900=1TB 1200=1TB 1201=1201GB 1299=1299GB 1300=1.5TB 1600=1.5TB 1601=1601GB 1799=1799GB 1800=2TB 2100=2TB
    2101=2101GB 2600=2600GB`;
  const cases = (type: DiskType.SSD | DiskType.HDD, table: string) =>
    table.split(/\s+/).map((entry) => [type === DiskType.SSD ? 'SSD' : 'HDD', Number(entry.split('=')[0]), entry.split('=')[1], type] as const);

  it.each([...cases(DiskType.SSD, SSD), ...cases(DiskType.HDD, HDD)])('%s summing to %s gives %s', (_kind, sum, expected, type) => {
    expect(diskTotalText(sum, type)).toBe(expected);
  });
});

describe('submittedCodeRegex', () => {
  it.each([
    ['DeviceInfo.IMEI', true],
    ['LaptopDeviceinfo_Memory.Name12', true],
    ['LaptopDeviceinfo_Memory.Name', false],
    ['LaptopDeviceinfo_CPU.GPUCores', false],
    ['LaptopDeviceinfo_Battery.EnterCharge', false],
    ['LaptopDeviceinfo_Battery.Volta', true],
    ['LaptopDeviceinfo_DiskDriveHDD.Health1', false],
    ['LaptopDeviceinfo_Monitor.Colour', false],
    ['xDeviceInfo.Brand', false],
  ])('%s: %s', (code, expected) => {
    expect(submittedCodeRegex.test(code)).toBe(expected);
  });
});

describe('chooseGraphicsCard', () => {
  const integrated: GraphicsCard = { cardType: 0, name: 'iGPU', matched: true, health: 1 };
  it.each<[string, GraphicsCard[], OSType, string | undefined]>([
    ['the healthy discrete card', [integrated, { cardType: 1, name: 'dGPU', matched: true, health: 1 }], OSType.Mac, 'dGPU'],
    ['integrated on Mac when the discrete card is left to the inspector', [{ cardType: 1, name: 'dGPU', matched: true, health: 3 }, integrated], OSType.Mac, 'iGPU'],
    ['none on Windows without a usable discrete card', [{ cardType: 1, name: 'dGPU', matched: true, health: -1 }, integrated], OSType.Windows, undefined],
    ['never an unclassified card', [{ cardType: 1, name: 'dGPU', matched: false, health: 1 }], OSType.Windows, undefined],
    ['never a failed classification', [{ cardType: -1, name: 'x', matched: true, health: 1 }], OSType.Mac, undefined],
  ])('%s', (_name, cards, osType, expected) => {
    expect(chooseGraphicsCard(cards, osType)?.name).toBe(expected);
  });
});

describe('reportQrText', () => {
  it('is compact JSON in member order', () => {
    expect(reportQrText('LR2026"1')).toBe('{"datasource":"laptop","uuid":"LR2026\\"1","version":"1.0"}');
  });
});

describe('buildReportPayload', () => {
  it('gives nothing while the item rows are still being worked out (no report without its results)', () => {
    expect(buildReportPayload(state({ inspectionCodes: undefined }), INPUTS)).toBeUndefined();
    expect(buildReportPayload(state({ supportMap: undefined }), INPUTS)).toBeUndefined();
    expect(codesOf(state({ inspectionCodes: [] })).filter(([code]) => !code.includes('.'))).toEqual([]);
  });

  it('gives nothing while an open automatic row has no result', () => {
    expect(buildReportPayload(state({ autoResults: {} }), INPUTS)).toBeUndefined();
    expect(buildReportPayload(state({ autoResults: {}, manualInspectionOpen: { LaptopWifi: false } }), INPUTS)).toBeDefined();
  });

  it('item entries: automatic, by hand with snapshot, speaker and microphone split', () => {
    const info = state({
      manualInspectionResults: {
        LaptopKeyboard: { result: R.Pass, inspectionDt: 700, screenShotUrl: 'http://oss/k.png' },
        LaptopLoudSpeaker: { result: R.Pass, inspectionDt: 710 },
        LaptopMic: { result: R.UnPass, inspectionDt: 720, micSoundFileUrl: 'http://oss/m.wav' },
      },
    });
    const { params } = buildReportPayload(info, INPUTS)!;
    expect(params.codes.slice(0, 4)).toEqual([
      { type: 1, appPricePropertyCode: 'LaptopWifi', appPricePropertyValue: '1', inspectionDt: 500 },
      {
        type: 2,
        appPricePropertyCode: 'LaptopKeyboard',
        appPricePropertyValue: '1',
        inspectionDt: 700,
        resources: [{ resourceUrl: 'http://oss/k.png', resourceType: 1, description: 'LaptopKeyboard' }],
      },
      { type: 2, appPricePropertyCode: 'LaptopLoudSpeaker', appPricePropertyValue: '1', inspectionDt: 710 },
      { type: 2, appPricePropertyCode: 'LaptopMic', appPricePropertyValue: '2', inspectionDt: 720 },
    ]);
    const report = params.appTestReport;
    expect([report.LaptopWifi, report.LaptopKeyboard, report.LaptopLoudSpeaker, report.LaptopMic, report.LaptopMicSoundFileUrl]).toEqual([
      '1',
      '1',
      '1',
      '2',
      'http://oss/m.wav',
    ]);
  });

  it('a gateway list with the microphone only gives only the microphone entry', () => {
    const info = state({ inspectionCodes: [Code.LaptopMic], isInspectionCodesFromApi: true, supportMap: {} });
    expect(codesOf(info)).toEqual([['LaptopMic', '0']]);
    expect(buildReportPayload(info, INPUTS)!.params.appTestReport).not.toHaveProperty('LaptopLoudSpeaker');
  });

  it('fact members: numbers as text (0 too), texts trimmed, empty texts not sent, times of their facts', () => {
    const info = state({
      manualInspectionOpen: { LaptopWifi: false, LaptopKeyboard: false, LaptopLoudSpeaker: false },
      device: { brand: ' MacBook ', model: '', serialNumber: 'C02X', inspectionDt: T },
      battery: { volta: 0, name: '', cycleCount: '12', enterCharge: 10, inspectionDt: T + 1 },
    });
    const { params } = buildReportPayload(info, { ...INPUTS, reportCharge: 11 })!;
    expect(params.codes).toEqual([
      { type: 1, appPricePropertyCode: 'DeviceInfo.Brand', appPricePropertyValue: 'MacBook', inspectionDt: T },
      { type: 1, appPricePropertyCode: 'DeviceInfo.IMEI', appPricePropertyValue: 'C02X', inspectionDt: T },
      { type: 1, appPricePropertyCode: 'LaptopDeviceinfo_MotherBoard.Name', appPricePropertyValue: 'MacBook', inspectionDt: T },
      { type: 1, appPricePropertyCode: 'LaptopDeviceinfo_MotherBoard.SN', appPricePropertyValue: 'C02X', inspectionDt: T },
      { type: 1, appPricePropertyCode: 'LaptopDeviceinfo_Battery.RecycleCount', appPricePropertyValue: '12', inspectionDt: T + 1 },
      { type: 1, appPricePropertyCode: 'LaptopDeviceinfo_Battery.Volta', appPricePropertyValue: '0', inspectionDt: T + 1 },
    ]);
    expect(params.appTestReport.LaptopDeviceinfo_Battery).toEqual({ Name: '', RecycleCount: '12', Volta: 0, EnterCharge: 10, ReportCharge: 11 });
  });

  it('memory and disk groups: totals, numbered members, groups only when there are entries', () => {
    const info = state({
      memory: { list: [{ name: 'A', sizeStr: '8GB', size: 8 }, { name: 'B', sizeStr: '8GB', size: 8 }], totalSizeStr: '16GB', inspectionDt: T },
      disks: {
        list: [
          { name: 'S1', size: 250, sizeStr: '250GB', diskType: 1, health: 1, serialNumber: 'x' },
          { name: 'H1', size: 250, sizeStr: '250GB', diskType: 0, health: 2 },
          { name: 'U', size: 9, diskType: 2 },
        ],
        inspectionDt: T,
      },
    });
    const report = buildReportPayload(info, INPUTS)!.params.appTestReport;
    expect(report.LaptopDeviceinfo_Memory).toEqual({ TotalSize: '16GB', Name1: 'A', Size1: '8GB', Name2: 'B', Size2: '8GB' });
    expect(report.LaptopDeviceinfo_DiskDriveSSD).toEqual({ Name1: 'S1', Size1: '250GB', SN1: 'x', Health1: 1, TotalSize: '256GB' });
    expect(report.LaptopDeviceinfo_DiskDriveHDD).toEqual({ Name1: 'H1', Size1: '250GB', Health1: 2, TotalSize: '250GB' });
    const empty = buildReportPayload(state({ memory: { list: [], inspectionDt: T }, disks: { list: [], inspectionDt: T } }), INPUTS)!;
    expect(empty.params.appTestReport).not.toHaveProperty('LaptopDeviceinfo_Memory');
    expect(empty.params.appTestReport).not.toHaveProperty('LaptopDeviceinfo_DiskDriveSSD');
  });

  it('product, offered products and completeness', () => {
    const offered = [{ categoryId: 5, productId: 7, productName: 'P' }, NO_PRODUCT];
    const chosen = buildReportPayload(state({ selectedProduct: offered[0], matchedProductList: offered }), INPUTS)!;
    expect(chosen.params.productId).toBe(7);
    expect(chosen.params.appTestReport.matchedProductList).toEqual([offered[0]]);
    expect(chosen.incomplete).toBe(true);
    expect(buildReportPayload(state({ selectedProduct: NO_PRODUCT }), INPUTS)!.params).not.toHaveProperty('productId');
    const all = state({ graphicsCardMatchCompleted: true });
    for (const key of ['device', 'cpu', 'memory', 'graphics', 'disks', 'monitor', 'wifi', 'bluetooth', 'battery'] as const) {
      (all as unknown as Record<string, unknown>)[key] = { inspectionDt: T };
    }
    expect(factsComplete(all)).toBe(true);
    expect(factsComplete({ ...all, graphicsCardMatchCompleted: false })).toBe(false);
    expect(factsComplete({ ...all, battery: { isCharging: true, chargingDt: T } })).toBe(false);
  });
});
