import { describe, expect, it } from 'vitest';
import type { InspectionAbilityItem, LaptopInspectionInfo } from '../../../features/inspection/types';
import { InspectionAbilityCode, InspectionItemResult, OSType } from '../../../types/enums';
import { dialogAfterClose, settingsWriteFailedText, showsAdministratorLink } from './mainWindowRules';
import { withoutStation } from './applications';
import { feedbackCardContent } from './feedbackCard';
import { footerMode, showsRetestWhenFinished } from './footerMode';
import { NO_CLICKS, nextClickSeries } from './logoClicks';
import { productTitle } from './productTitle';
import { retryDelay } from './retryDelay';
import { needsBluetoothTip, needsChargingTip, needsSamsungDiskTip } from './tips';

const count = (needManualTotal: number, manualInspected: number) => ({
  needManualTotal,
  manualInspected,
  needAutoTotal: 3,
  autoInspected: 3,
});

describe('footer by counts', () => {
  it.each([
    ['all tested', count(4, 4), 'finished', true],
    ['no interactive rows', count(0, 0), 'finished', false],
    ['none tested', count(4, 0), 'fresh', true],
    ['some tested', count(4, 1), 'partial', true],
  ] as const)('%s', (_name, counts, mode, retest) => {
    expect(footerMode(counts)).toBe(mode);
    expect(showsRetestWhenFinished(counts)).toBe(retest);
  });
});

describe('product bar name', () => {
  const device = { brand: 'MacBook', model: 'MacBookPro16,1' };
  it.each([
    ['a chosen product', { productId: 51601, categoryId: 5, productName: 'MacBook Pro 16英寸' }, device, 'MacBook Pro 16英寸'],
    ['no product', { productId: 0, categoryId: 5, productName: '无法确认此型号' }, device, 'MacBookPro16,1, MacBook'],
    ['nothing matched yet', undefined, device, 'MacBookPro16,1, MacBook'],
    ['no brand', undefined, { model: 'MacBookAir10,1' }, 'MacBookAir10,1'],
    ['no model (unreadable hardware facts)', undefined, { brand: 'MacBook', model: '' }, 'MacBook'],
    ['no facts', undefined, undefined, ''],
  ])('%s', (_name, product, facts, title) => {
    expect(productTitle(product, facts)).toBe(title);
  });
});

describe('pause between trace-id attempts', () => {
  it('starts at 500 ms, doubles and stops growing at 5 s', () => {
    expect([1, 2, 3, 4, 5, 6, 50, 5000].map(retryDelay)).toEqual([500, 1000, 2000, 4000, 5000, 5000, 5000, 5000]);
  });
});

describe('logo clicks', () => {
  const series = (times: number[]) => times.reduce(nextClickSeries, NO_CLICKS).count;
  it.each([
    ['three quick clicks', [1000, 1300, 1700], 3],
    ['exactly 500 ms apart', [1000, 1500, 2000], 3],
    ['two, a pause, one', [1000, 1300, 1801], 1],
    ['a pause, then two', [1000, 2000, 2300], 2],
  ])('%s', (_name, times, clicks) => {
    expect(series(times)).toBe(clicks);
  });
});

describe('tips', () => {
  const row = (code: InspectionAbilityCode, isOpen: boolean, result: InspectionItemResult): InspectionAbilityItem => ({
    code,
    name: '',
    isAuto: true,
    isOpen,
    result,
  });
  it.each([
    ['open and failed', [row(InspectionAbilityCode.LaptopBlueTooth, true, InspectionItemResult.UnPass)], true],
    ['closed and failed', [row(InspectionAbilityCode.LaptopBlueTooth, false, InspectionItemResult.UnPass)], false],
    ['open and passed', [row(InspectionAbilityCode.LaptopBlueTooth, true, InspectionItemResult.Pass)], false],
    ['no Bluetooth row', [row(InspectionAbilityCode.LaptopWifi, true, InspectionItemResult.UnPass)], false],
  ])('Bluetooth tip: %s', (_name, items, shown) => {
    expect(needsBluetoothTip(items)).toBe(shown);
  });

  it.each([
    ['a Samsung SSD', [{ name: 'Samsung SSD 970', diskType: 1 }], true],
    ['two Samsung SSDs', [{ name: 'SAMSUNG A', diskType: 1 }, { name: 'samsung B', diskType: 1 }], true],
    ['a Samsung hard disk', [{ name: 'Samsung HD', diskType: 0 }], false],
    ['an Apple SSD', [{ name: 'APPLE SSD AP1024', diskType: 1 }], false],
    ['no name', [{ diskType: 1 }], false],
    ['no list', undefined, false],
  ])('disk tip: %s', (_name, list, shown) => {
    expect(needsSamsungDiskTip({ list })).toBe(shown);
  });

  it.each([
    [true, false],
    [false, true],
    [undefined, true],
  ])('charging tip when isCharging is %s: %s', (isCharging, shown) => {
    expect(needsChargingTip({ isCharging })).toBe(shown);
  });
});

describe('software list', () => {
  it('leaves out the station itself and survives a missing list', () => {
    const apps = [
      { name: 'Kelvra', id: 'a', path: '/Applications/Kelvra.app' },
      { name: 'Safari', id: 'b', path: '/Applications/Safari.app' },
      { name: 'kelvra', id: 'c', path: '/Applications/kelvra.app' },
    ];
    expect(withoutStation(apps, 'Kelvra').map((a) => a.name)).toEqual(['Safari', 'kelvra']);
    expect(withoutStation(undefined, 'Kelvra')).toEqual([]);
  });
});

describe('feedback card', () => {
  it('has the six lines in order, with the screenshot as a link', () => {
    const info = {
      device: { model: 'MacBookPro16,1', serialNumber: 'C02ABC' },
      lockStatus: { activationLock: 'disabled', mdmEnrollment: 'yes', inspectionDt: 1 },
      selectedProduct: { productId: 1, categoryId: 5, productName: 'MacBook Pro' },
      matchedProductList: [],
    } as unknown as LaptopInspectionInfo;
    expect(feedbackCardContent(info, '屏幕有划痕', 'http://x/s.png')).toEqual([
      { label: '机器Model', value: 'MacBookPro16,1' },
      { label: '匹配型号', value: 'MacBook Pro' },
      { label: '机器SN', value: 'C02ABC' },
      { label: '激活锁/远程管理', value: '激活锁：已关闭，远程管理：已注册' },
      { label: '反馈描述', value: '屏幕有划痕' },
      { label: 'APP主屏', value: '[截图图片](http://x/s.png)' },
    ]);
  });
});

describe('main window rules', () => {
  it.each([
    ['the open dialog closes itself', 'wifi', 'wifi', undefined],
    ['a late close leaves the dialog that took its place', 'product', 'wifi', 'product'],
    ['a close with nothing open', undefined, 'feedback', undefined],
  ] as const)('%s', (_name, open, asking, after) => {
    expect(dialogAfterClose(open, asking)).toBe(after);
  });

  it.each([
    [OSType.Windows, true, true],
    [OSType.Windows, false, false],
    [OSType.Mac, true, false],
    [undefined, true, false],
  ])('administrator link on %s after a report %s: %s', (osType, created, shown) => {
    expect(showsAdministratorLink(osType, created)).toBe(shown);
  });

  it.each([
    ['a rejection text', 'write `settings/env.txt` failed: No space left on device', '设置保存失败：write `settings/env.txt` failed: No space left on device'],
    ['an error', new Error('no bridge'), '设置保存失败：no bridge'],
    ['anything else', { code: 5 }, '设置保存失败：{"code":5}'],
  ])('the failed write toast of %s', (_name, error, text) => {
    expect(settingsWriteFailedText(error)).toBe(text);
  });
});
