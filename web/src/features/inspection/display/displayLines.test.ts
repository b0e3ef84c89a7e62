import { describe, expect, it } from 'vitest';
import { OSType } from '../../../types/enums';
import { initialInspectionInfo } from '../model/state';
import type { DisplayLine, LaptopInspectionInfo } from '../types';
import { buildDisplayLines } from './displayLines';
import { maskSerialNumber } from './maskSerial';

const NOW = 1;

function lines(extra: Partial<LaptopInspectionInfo>, readOnly = false, osType = OSType.Mac): Record<string, DisplayLine> {
  const all = buildDisplayLines({ ...initialInspectionInfo(), ...extra }, osType, { readOnly });
  return Object.fromEntries(all.map((line) => [line.label, line]));
}

const textsOf = (line: DisplayLine) => line.texts.map((t) => t.text);

describe('maskSerialNumber', () => {
  it.each([
    [undefined, '*****'],
    ['', '*****'],
    ['C02ZV4K7MD6T', 'C0*******D6T'],
    ['ABCDEF', 'AB*DEF'],
    ['ABCDE', 'AB***CDE'],
    ['AB', 'AB***AB'],
  ])('%j gives %s', (serial, expected) => {
    expect(maskSerialNumber(serial)).toBe(expected);
  });
});

describe('buildDisplayLines', () => {
  it('gives the fifteen lines in two cards, blank before the replies, links only in the main window', () => {
    const all = buildDisplayLines(initialInspectionInfo(), OSType.Mac);
    expect(all.map((line) => `${line.card}:${line.label}`)).toEqual([
      '1:序列号', '1:激活锁/远程管理', '1:系统版本', '1:处理器', '1:总内存', '1:内存明细', '1:硬盘', '1:显卡', '1:显示器',
      '2:内存卡', '2:电池循环', '2:电池容量', '2:电池损耗', '2:充电状态', '2:WIFI', '2:蓝牙',
    ]);
    expect(all.every((line) => line.texts.length === 0)).toBe(true);
    expect(all.filter((line) => line.link).map((line) => line.link)).toEqual(['refreshSDCard', 'refreshCharging']);
    const readOnly = buildDisplayLines({ ...initialInspectionInfo(), device: { isOriginSNException: true } }, OSType.Mac, { readOnly: true });
    expect(readOnly.some((line) => line.link)).toBe(false);
    expect(textsOf(readOnly[0])).toEqual(['*****']);
  });

  it('serial: shown as read with the edit link when exceptional; masked in the read-only copy', () => {
    const device = { serialNumber: 'C02ZV4K7MD6T', isOriginSNException: true };
    expect(lines({ device })['序列号']).toMatchObject({ link: 'editSN', texts: [{ text: 'C02ZV4K7MD6T' }] });
    expect(textsOf(lines({ device }, true)['序列号'])).toEqual(['C0*******D6T']);
  });

  it.each([
    [{ name: 'Apple M1', logicCores: 8, threadCount: 8, gpuCores: 7 }, 'Apple M1 (8核 + 8线程 + 7核)'],
    [{ name: 'Intel Core i5', logicCores: 2, threadCount: 0, gpuCores: 0 }, 'Intel Core i5 (2核)'],
    [{ name: 'Intel Core i5' }, 'Intel Core i5 (核)'],
  ])('processor %j', (cpu, expected) => {
    expect(textsOf(lines({ cpu: { ...cpu, inspectionDt: NOW } })['处理器'])).toEqual([expected]);
  });

  it('disks: power-on hours, third-party suffix and, for hard disks only, a health tag', () => {
    const line = lines({
      disks: {
        list: [
          { sizeStr: '500GB', diskType: 0, name: 'ST500', powerHours: 0, health: 0, isThirdParty: true },
          { sizeStr: '256GB', diskType: 1, name: 'APPLE SSD', powerHours: 873, health: 0, isThirdParty: false },
          { diskType: 7, health: 9 },
        ],
      },
    })['硬盘'];
    expect(line.texts).toEqual([
      { text: '500GB 机械硬盘 ST500', colour: 'plain', suffix: { text: '（第三方硬盘）', colour: 'warning' }, tags: [{ text: '损坏', colour: 'error' }] },
      { text: '256GB 固态硬盘 APPLE SSD 通电时间：873小时', colour: 'plain', tags: [] },
      { text: '', colour: 'plain', tags: [] },
    ]);
  });

  it('graphics: matching until classified; size and health tag for discrete cards only', () => {
    const line = lines({
      graphics: {
        list: [
          { cardType: 0, name: 'Intel UHD', sizeStr: '1GB', health: 1, matched: true },
          { cardType: 1, name: 'AMD Radeon', sizeStr: '8GB', health: 3, matched: true },
          { cardType: 1, name: 'NVIDIA', matched: false, brand: 'nvidia' },
        ],
      },
    })['显卡'];
    expect(line.texts.map((t) => [t.text, t.tags])).toEqual([
      ['集成显卡 Intel UHD', []],
      ['独立显卡 AMD Radeon 8GB', [{ text: '人工判断', colour: 'warning' }]],
      ['匹配中 NVIDIA', []],
    ]);
  });

  it.each([
    [{ name: 'Color LCD', size: '13.4', resolution: '2560x1600', horizontalDisplaySize: 29, verticalDisplaySize: 18 }, 'Color LCD 13.4英寸 2560x1600 29cm*18cm'],
    [{ name: 'Color LCD', size: '0.0', horizontalDisplaySize: 29, verticalDisplaySize: 0 }, 'Color LCD 0.0英寸'],
    [{ resolution: '1280x800', size: '' }, '1280x800'],
  ])('display %j', (monitor, expected) => {
    expect(textsOf(lines({ monitor })['显示器'])).toEqual([expected]);
  });

  it.each([
    [30, 1, '30.00%', '30.00%', 'success'],
    [30.01, 0, '30.01%', '30.01%', 'error'],
    [0, 1, '0.00%', '0.00%', 'success'],
    // No power profile: health -1 and a wear of 0 from the probe, which is no reading.
    [0, -1, '0.00%', '未知', 'warning'],
  ])('battery wear %s with health %s in %s shows %s', (loss, health, lossLevel, shown, colour) => {
    expect(lines({ battery: { loss, health, lossLevel, inspectionDt: NOW } })['电池损耗'].texts).toEqual([
      { text: shown, colour, tags: [] },
    ]);
  });

  it('battery capacity with the unit of the system and the repair tag; charging in three states', () => {
    const battery = { capacity: 6500, health: 0, inspectionDt: NOW };
    expect(lines({ battery })['电池容量'].texts).toEqual([{ text: '6500mAh', colour: 'plain', tags: [{ text: '建议维修', colour: 'error' }] }]);
    expect(textsOf(lines({ battery }, false, OSType.Windows)['电池容量'])).toEqual(['6500mWh']);
    expect(lines({ battery: { ...battery, isCharging: true } })['充电状态'].texts[0]).toMatchObject({ text: '充电中', colour: 'success' });
    expect(lines({ battery: { ...battery, isCharging: false } })['充电状态'].texts[0]).toMatchObject({ text: '未充电', colour: 'error' });
    expect(lines({ battery: { inspectionDt: NOW } })['充电状态'].texts[0]).toMatchObject({ text: '未检测到', colour: 'warning' });
    expect(lines({ battery: { inspectionDt: NOW } })['电池容量'].texts).toEqual([]);
  });

  it.each([
    [{ activationLock: 'enabled', mdmEnrollment: 'yes', depEnrollment: 'yes' }, ['激活锁：已开启', 'error'], ['远程管理：已注册', 'error']],
    [{ activationLock: 'disabled', mdmEnrollment: 'no', depEnrollment: 'no' }, ['激活锁：已关闭', 'success'], ['远程管理：未注册', 'success']],
    [{ activationLock: 'unknown', mdmEnrollment: 'unknown', depEnrollment: 'unknown' }, ['激活锁：未知', 'warning'], ['远程管理：未知', 'warning']],
    [{ activationLock: 'disabled', mdmEnrollment: 'no', depEnrollment: 'yes' }, ['激活锁：已关闭', 'success'], ['远程管理：已注册', 'error']],
    [{ mdmEnrollment: 'yes', depEnrollment: 'unknown' }, ['激活锁：未知', 'warning'], ['远程管理：已注册', 'error']],
    [{ mdmEnrollment: 'no' }, ['激活锁：未知', 'warning'], ['远程管理：未知', 'warning']],
    [{}, ['激活锁：未知', 'warning'], ['远程管理：未知', 'warning']],
  ] as const)('lock status %j', (lockStatus, activation, management) => {
    for (const readOnly of [false, true]) {
      const line = lines({ lockStatus: { ...lockStatus, inspectionDt: NOW } }, readOnly)['激活锁/远程管理'];
      expect(line.texts.map((t) => [t.text, t.colour])).toEqual([activation, management]);
      expect(line.link).toBeUndefined();
    }
  });

  it('memory card: removed in green, anything else (a failed reading too) in red', () => {
    expect(lines({ sdCard: { removed: true, inspectionDt: NOW } })['内存卡'].texts[0]).toMatchObject({ text: 'SD卡已拔出', colour: 'success' });
    expect(lines({ sdCard: { inspectionDt: NOW } })['内存卡'].texts[0]).toMatchObject({ text: 'SD卡未拔出', colour: 'error' });
  });

  it('memory: total and one line per module, absent parts leaving nothing', () => {
    const memory = { totalSizeStr: '8GB', list: [{ name: '', manufacturer: 'Hynix', memoryType: 'LPDDR4', sizeStr: '8GB' }] };
    const all = lines({ memory });
    expect(textsOf(all['总内存'])).toEqual(['8GB']);
    expect(textsOf(all['内存明细'])).toEqual(['Hynix LPDDR4 8GB']);
  });
});
