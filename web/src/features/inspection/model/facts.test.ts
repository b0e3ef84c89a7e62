import { describe, expect, it } from 'vitest';
import { InspectionAbilityCode as Code, InspectionItemResult as R, OSType } from '../../../types/enums';
import type { InvokeParsedResponse } from '../../../types/invoke';
import { applyAutoInspection, buildSupportMap } from './features';
import {
  readBattery,
  readCpu,
  readDevice,
  readDisks,
  readGraphics,
  readLockStatus,
  readMemory,
  readMonitor,
  readWireless,
  transformCpuName,
} from './facts';

const ok = (data: unknown): InvokeParsedResponse<unknown> => ({ data, code: 200, resultMessage: '', isSucceed: true });
const failed: InvokeParsedResponse<unknown> = { code: 500, resultMessage: 'boom', isSucceed: false };
const NOW = 1_700_000_000_000;

describe('derived values', () => {
  it.each([
    ['Apple M1', 8, 7, 'Apple M1（8核+7核）'],
    ['apple M2 Pro', 8, 10, 'apple M2 Pro（8核+10核）'],
    ['Apple M3', undefined, undefined, 'Apple M3（0核+0核）'],
    ['Intel Core i5 @ 2.5 GHz', 2, 0, 'Intel Core i5 @ 2.5 GHz'],
  ])('processor name %s', (name, cores, gpu, expected) => {
    expect(transformCpuName(name, cores, gpu)).toBe(expected);
    expect(readCpu(ok({ name, logicCores: cores, gpuCores: gpu, speed: '' }), NOW).speedStr).toBeUndefined();
  });

  it('memory: sizes and speeds with units, total of the modules', () => {
    const fact = readMemory(ok([{ size: 8, speed: 2667 }, { size: 8, speed: 0 }]), NOW);
    expect(fact.totalSizeStr).toBe('16GB');
    expect(fact.list?.map((m) => [m.sizeStr, m.speedStr])).toEqual([['8GB', '2667MHz'], ['8GB', undefined]]);
    expect(readMemory(ok([{ size: 0 }]), NOW).totalSizeStr).toBe('0GB');
    expect(readMemory(ok([]), NOW)).toEqual({ list: [], inspectionDt: NOW });
  });

  it.each([
    [0, '0.00%'],
    [30, '30.00%'],
    [30.01, '30.01%'],
    [16.314, '16.31%'],
    [undefined, undefined],
  ])('battery wear %s shows %s', (loss, expected) => {
    expect(readBattery(ok({ loss }), NOW).lossLevel).toBe(expected);
  });

  it('disks: size kept at zero, third party unless Apple, nothing on Windows', () => {
    const disks = readDisks(ok([{ name: 'APPLE SSD AP0256Q', size: 0 }, { name: 'Samsung 860', size: 500 }]), NOW, OSType.Mac);
    expect(disks.list?.map((d) => [d.sizeStr, d.isThirdParty])).toEqual([['0GB', false], ['500GB', true]]);
    expect(readDisks(ok([{ name: 'Samsung' }]), NOW, OSType.Windows).list?.[0].isThirdParty).toBeUndefined();
  });

  it('graphics: matched at once on Mac; on Windows by brand, unknown brands typed -1', () => {
    const reply = ok([
      { name: 'AMD Radeon Pro 5500M', cardType: 1, size: 8 },
      { name: 'Display Adapter', cardType: 1, size: 0 },
    ]);
    expect(readGraphics(reply, NOW, OSType.Mac).list).toEqual([
      { name: 'AMD Radeon Pro 5500M', cardType: 1, size: 8, sizeStr: '8GB', matched: true },
      { name: 'Display Adapter', cardType: 1, size: 0, matched: true },
    ]);
    const windows = readGraphics(reply, NOW, OSType.Windows).list;
    expect(windows?.map((c) => [c.brand, c.matched, c.cardType])).toEqual([['amd', false, 1], [undefined, true, -1]]);
  });
});

describe('failed and malformed replies', () => {
  it('a failed probe leaves only the time (and, for the device, the serial verdict)', () => {
    expect(readDevice(failed, NOW)).toEqual({ isOriginSNException: true, inspectionDt: NOW });
    expect(readDevice(undefined, NOW)).toEqual({ isOriginSNException: true, inspectionDt: NOW });
    expect(readMemory(failed, NOW)).toEqual({ inspectionDt: NOW });
    expect(readBattery(ok({ loss: 12 }), NOW).lossLevel).toBe('12.00%');
    expect(readBattery({ ...ok({ loss: 12 }), isSucceed: false, code: 500 }, NOW)).toEqual({ inspectionDt: NOW });
  });

  it('wrong types, NaN and nulls are dropped; numbers where text is expected become text', () => {
    expect(readCpu(ok({ name: 42, speed: null, logicCores: '8', threadCount: Number.NaN, gpuCores: Infinity }), NOW)).toEqual({
      name: '42',
      transformedName: '42',
      inspectionDt: NOW,
    });
    expect(readMemory(ok(null), NOW)).toEqual({ inspectionDt: NOW });
    expect(readMemory(ok([null, 3, { size: 'big' }]), NOW)).toEqual({
      list: [{}],
      totalSize: 0,
      totalSizeStr: '0GB',
      inspectionDt: NOW,
    });
    expect(readMonitor(ok('not a record'), NOW)).toEqual({ inspectionDt: NOW });
    expect(readWireless(ok({ name: { nested: true }, manufacturer: ['x'] }), NOW)).toEqual({ inspectionDt: NOW });
    expect(readLockStatus(ok({ activationLock: 'ENABLED', mdmEnrollment: true, depEnrollment: 'no' }), NOW)).toEqual({
      depEnrollment: 'no',
      inspectionDt: NOW,
    });
    expect(readLockStatus(failed, NOW)).toEqual({ inspectionDt: NOW });
  });
});

describe('support and automatic results', () => {
  it('Bluetooth support follows its reading unless the feature record names it', () => {
    const features = ok({ keyboard: true, mic: false, monitor: true, wifi: 'yes' });
    expect(buildSupportMap(ok({ name: 'bt' }), features)).toEqual({
      [Code.LaptopBlueTooth]: true,
      [Code.LaptopKeyboard]: true,
      [Code.LaptopMic]: false,
    });
    expect(buildSupportMap(failed, failed)).toEqual({ [Code.LaptopBlueTooth]: false });
    expect(buildSupportMap(ok({}), ok({ bluetooth: false }))[Code.LaptopBlueTooth]).toBe(false);
  });

  it('maps the checks to results; a single code changes only itself; a missing reply changes nothing', () => {
    const reply = ok({ wifi: true, bluetooth: false, fingerprint: true, monitor: true });
    expect(applyAutoInspection(undefined, reply)).toEqual({
      [Code.LaptopWifi]: R.Pass,
      [Code.LaptopBlueTooth]: R.UnPass,
      [Code.LaptopFingerprint]: R.Pass,
    });
    expect(applyAutoInspection({ [Code.LaptopWifi]: R.UnPass }, reply, Code.LaptopBlueTooth)).toEqual({
      [Code.LaptopWifi]: R.UnPass,
      [Code.LaptopBlueTooth]: R.UnPass,
    });
    expect(applyAutoInspection(undefined, undefined)).toEqual({});
  });
});
