import { act, renderHook, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { FakeBridge } from '../../platform/fake';
import { envelope, logLines, setupFakeBridge, toastTexts } from '../../test/harness';
import { Env, InspectionAbilityCode as Code, InspectionItemResult as R, OSType } from '../../types/enums';
import { STARTUP_MARKS } from '../../utils/startupMarks';
import { INSPECTION_ABILITY_CODES_ALL, NO_PRODUCT } from './constants';
import { FIRST_WAVE_COMMANDS } from './factCatalogue';
import { takeItemState } from './model/itemState';
import { presentMachine, sampleMachineReplies } from './testing/sampleMachines';
import { envelopeOf, GatewayPath, scriptGateway } from './testing/scriptedGateway';
import { useLaptopInspectionInfo } from './useLaptopInspectionInfo';

const PRODUCT = { categoryId: 5, productId: 101, productName: 'MacBook Pro 16" 2019' };
const OTHER = { categoryId: 5, productId: 102, productName: 'MacBook Pro 16" 2020' };

function start(osType = OSType.Mac) {
  return renderHook(() => useLaptopInspectionInfo(osType));
}

const callbacks = () => ({ showProductDialog: vi.fn(), showMatchingError: vi.fn() });
const modelCommands = (fake: FakeBridge) => fake.invocations.map((call) => call.command).filter((c) => c !== 'set_log');

afterEach(() => {
  vi.useRealTimers();
});

describe('useLaptopInspectionInfo: readings', () => {
  it('issues the first commands in order and stores replies arriving in reverse order', async () => {
    const fake = presentMachine(setupFakeBridge(), 'intel-t2-mbp16');
    const releases: Array<() => void> = [];
    for (const [command, handler] of fake.commands) {
      if (command === 'set_log') continue;
      fake.onCommand(command, (args) => new Promise((resolve) => releases.push(() => resolve(handler(args) as string))));
    }
    const { result } = start();
    expect(modelCommands(fake)).toEqual([...FIRST_WAVE_COMMANDS]);
    await act(async () => {
      for (const release of releases.reverse()) {
        release();
        await Promise.resolve();
      }
    });
    await waitFor(() => expect(result.current.info.macAddress?.value).toBe('3c:22:fb:8e:41:d7'));
    const { info } = result.current;
    expect(info.cpu?.speedStr).toBe('2.3GHz');
    expect(info.memory?.totalSizeStr).toBe('16GB');
    expect(info.battery?.lossLevel).toBe('16.31%');
    expect(info.supportMap?.[Code.LaptopTouchBar]).toBe(true);
    expect(info.autoResults).toEqual({ LaptopWifi: R.Pass, LaptopFingerprint: R.Pass, LaptopBlueTooth: R.Pass });
    expect(info.lockStatus).toMatchObject({ activationLock: 'disabled', mdmEnrollment: 'no', depEnrollment: 'no' });
    expect(logLines(fake).some((line) => line.startsWith('info: useLaptopInspectionInfo lockStatus -> 激活锁：已关闭，远程管理：未注册 {'))).toBe(true);
    expect(typeof info.device?.inspectionDt).toBe('number');
    expect(result.current.inspectionItems).toBeUndefined();
  });

  it('a failed or refused probe leaves its fact empty; the others stay', async () => {
    const fake = presentMachine(setupFakeBridge(), 'apple-silicon-mba');
    fake.onCommand('get_cpu_info', envelope(500, null, 'get_cpu_info: boom'));
    fake.commands.delete('get_memory_info');
    const { result } = start();
    await waitFor(() => expect(result.current.info.autoResults).toBeDefined());
    expect(Object.keys(result.current.info.cpu ?? {})).toEqual(['inspectionDt']);
    expect(Object.keys(result.current.info.memory ?? {})).toEqual(['inspectionDt']);
    expect(result.current.info.device?.serialNumber).toBe('FVFDQ2ZJQ6L4');
  });

  it('re-reads the memory card and the charging state on demand', async () => {
    const fake = presentMachine(setupFakeBridge(), 'old-intel-mbp');
    const { result } = start();
    await waitFor(() => expect(result.current.info.battery?.isCharging).toBe(false));
    fake.onCommand('get_battery_is_charging', envelope(200, true));
    fake.onCommand('get_sd_card_is_removed', envelope(200, true));
    await act(async () => {
      expect(await result.current.getBatteryCharging()).toBe(true);
      expect(await result.current.getSDCardInfo()).toBe(true);
    });
    expect(result.current.info.battery?.isCharging).toBe(true);
    expect(result.current.info.sdCard?.removed).toBe(true);
    fake.onCommand('get_battery_is_charging', envelope(500, null));
    await act(async () => {
      expect(await result.current.getBatteryCharging()).toBeUndefined();
    });
    expect(result.current.info.battery?.isCharging).toBeUndefined();
    expect(result.current.info.battery?.capacity).toBe(6500);
  });
});

describe('useLaptopInspectionInfo: product and items', () => {
  async function ready(answers: Record<string, unknown>) {
    const fake = presentMachine(setupFakeBridge(), 'intel-t2-mbp16');
    const gateway = scriptGateway(fake, answers);
    const hook = start();
    await waitFor(() => expect(hook.result.current.info.autoResults).toBeDefined());
    return { fake, gateway, ...hook };
  }

  it('one product: selected, offered with NO_PRODUCT, its items from the gateway', async () => {
    performance.clearMarks();
    const { result, fake, gateway } = await ready({
      [GatewayPath.mappingModel]: envelopeOf(PRODUCT),
      [GatewayPath.appProperty]: envelopeOf([
        { code: Code.LaptopMic, id: 1, name: 'mic' },
        { code: Code.LaptopWifi, id: 2, name: 'wifi' },
        { code: 'Other', id: 3, name: 'x' },
      ]),
    });
    const cb = callbacks();
    let askedWithTheMatch: unknown[] = [];
    await act(async () => {
      await result.current.getMappingProduct(cb);
      await new Promise((resolve) => setTimeout(resolve, 0));
      // Inside act nothing renders: the items are asked for with the match, not a render later.
      askedWithTheMatch = gateway.bodies(GatewayPath.appProperty);
    });
    expect(askedWithTheMatch).toEqual([{ productId: 101, categoryId: 5 }]);
    expect(gateway.bodies(GatewayPath.mappingModel)).toEqual([
      {
        DeviceInfo_Brand: 'MacBook',
        DeviceInfo_Model: 'MacBookPro16,1',
        'LaptopDeviceinfo_CPU.Name': '8-Core Intel Core i9 @ 2.3 GHz',
        'LaptopDeviceinfo_CPU.Speed': '2.3GHz',
        'LaptopDeviceinfo_CPU.LogicCores': '8',
      },
    ]);
    await waitFor(() => expect(result.current.inspectionItems).toBeDefined());
    expect(result.current.info.selectedProduct).toEqual(PRODUCT);
    expect(result.current.info.matchedProductList).toEqual([PRODUCT, NO_PRODUCT]);
    expect(gateway.bodies(GatewayPath.appProperty)).toEqual([{ productId: 101, categoryId: 5 }]);
    expect(result.current.inspectionItems?.map((row) => [row.code, row.isOpen])).toEqual([
      [Code.LaptopWifi, true],
      [Code.LaptopLoudSpeaker, true],
    ]);
    expect(cb.showProductDialog).not.toHaveBeenCalled();
    expect(logLines(fake)).toContain(`info: useLaptopInspectionInfo getMappingProduct -> 匹配到一个型号: ${JSON.stringify(PRODUCT)}`);
    expect(logLines(fake)).toContain('info: useLaptopInspectionInfo matchAppProperties -> finalList: ["LaptopWifi","LaptopMic"]');
    expect(performance.getEntriesByType('mark').map((m) => m.name)).toEqual([STARTUP_MARKS.productMatched, STARTUP_MARKS.itemsWorkedOut]);
  });

  it('matching and classification asked for before their facts wait for those replies', async () => {
    const fake = presentMachine(setupFakeBridge(), 'intel-t2-mbp16');
    const replies = sampleMachineReplies('intel-t2-mbp16');
    const held: Array<() => void> = [];
    for (const command of ['get_device_info', 'get_cpu_info', 'get_graphics_card']) {
      fake.onCommand(command, () => new Promise((resolve) => held.push(() => resolve(replies.get(command) ?? null))));
    }
    // Whether the replies were let go when the product was asked for and when each step ended.
    let released = false;
    const askedReleased: boolean[] = [];
    const gateway = scriptGateway(fake, {
      [GatewayPath.mappingModel]: () => {
        askedReleased.push(released);
        return envelopeOf(PRODUCT);
      },
    });
    const { result } = start();
    await waitFor(() => expect(held).toHaveLength(3));
    const asked = [result.current.getMappingProduct(callbacks()), result.current.matchGraphicsCards()].map((p) => p.then(() => released));
    expect(result.current.info.graphicsCardMatchCompleted).toBe(false);

    act(() => {
      released = true;
      held.forEach((release) => release());
    });
    expect(await act(() => Promise.all(asked))).toEqual([true, true]);
    expect(askedReleased).toEqual([true]);
    expect(gateway.bodies(GatewayPath.mappingModel)[0]).toMatchObject({
      DeviceInfo_Model: 'MacBookPro16,1',
      'LaptopDeviceinfo_CPU.Name': '8-Core Intel Core i9 @ 2.3 GHz',
    });
    expect(result.current.info.graphicsCardMatchCompleted).toBe(true);
  });

  it('several products, even with a failure code: offered, nothing selected, dialog asked for', async () => {
    const { result, fake } = await ready({
      [GatewayPath.mappingModel]: envelopeOf({ chooseProductList: [PRODUCT, OTHER] }, 500, '多个'),
    });
    const cb = callbacks();
    await act(() => result.current.getMappingProduct(cb));
    expect(result.current.info.matchedProductList).toEqual([PRODUCT, OTHER, NO_PRODUCT]);
    expect(result.current.info.selectedProduct).toBeUndefined();
    expect(cb.showProductDialog).toHaveBeenCalledOnce();
    expect(toastTexts()).toEqual([]);
    expect(logLines(fake)).toContain(
      `info: useLaptopInspectionInfo getMappingProduct -> 匹配到多个型号: ${JSON.stringify([PRODUCT, OTHER])}`,
    );
    act(() => result.current.setSelectedProduct(NO_PRODUCT));
    await waitFor(() => expect(result.current.info.inspectionCodes).toEqual(INSPECTION_ABILITY_CODES_ALL));
    expect(logLines(fake)).toContain('info: useLaptopInspectionInfo matchAppProperties -> 无型号，不需要匹配');
  });

  it('no product: NO_PRODUCT selected, the error shown with the message, all items each open where supported', async () => {
    const { result, fake } = await ready({
      [GatewayPath.mappingModel]: envelopeOf(null, 404, '未匹配到型号'),
    });
    const cb = callbacks();
    await act(() => result.current.getMappingProduct(cb));
    expect(result.current.info.selectedProduct).toEqual(NO_PRODUCT);
    expect(result.current.info.matchedProductList).toEqual([]);
    expect(cb.showMatchingError).toHaveBeenCalledWith('未匹配到型号');
    expect(logLines(fake)).toContain('info: useLaptopInspectionInfo getMappingProduct -> 未匹配到型号，默认选中无型号');
    await waitFor(() => expect(result.current.inspectionItems).toHaveLength(10));
    expect(result.current.inspectionItems?.filter((row) => !row.isOpen).map((row) => row.code)).toEqual([Code.LaptopTouchScreen]);
  });

  it('an unusable item list takes all items; only the latest product counts', async () => {
    let answer: unknown = envelopeOf([]);
    const { result, fake } = await ready({ [GatewayPath.appProperty]: () => answer });
    act(() => result.current.setSelectedProduct(PRODUCT));
    await waitFor(() => expect(result.current.info.inspectionCodes).toHaveLength(11));
    expect(result.current.info.isInspectionCodesFromApi).toBe(false);
    expect(logLines(fake)).toContain('info: useLaptopInspectionInfo matchAppProperties -> 接口返回了空');
    answer = envelopeOf([{ code: Code.LaptopCamera }]);
    act(() => result.current.setSelectedProduct(OTHER));
    await waitFor(() => expect(result.current.info.inspectionCodes).toEqual([Code.LaptopCamera]));
    expect(result.current.info.isInspectionCodesFromApi).toBe(true);
    // The same product chosen again is no change: the list stays, nothing is asked again.
    act(() => result.current.setSelectedProduct(OTHER));
    expect(result.current.info.inspectionCodes).toEqual([Code.LaptopCamera]);
    expect(fake.httpRequests).toHaveLength(2);
  });

  it('switching rows: logged; an automatic row switched on is checked again alone', async () => {
    const { result, fake } = await ready({});
    act(() => result.current.setSelectedProduct(NO_PRODUCT));
    await waitFor(() => expect(result.current.inspectionItems).toBeDefined());
    act(() => result.current.onChangeAbilityItemOpen(Code.LaptopWifi, false));
    expect(result.current.info.autoResults?.[Code.LaptopWifi]).toBeUndefined();
    expect(result.current.inspectionCount).toMatchObject({ needAutoTotal: 2, autoInspected: 2 });
    fake.onCommand('auto_inspection', envelope(200, { wifi: false, bluetooth: false, fingerprint: false }));
    const before = result.current.info.autoInspectionDt;
    act(() => result.current.onChangeAbilityItemOpen(Code.LaptopWifi, true));
    await waitFor(() => expect(result.current.info.autoResults?.[Code.LaptopWifi]).toBe(R.UnPass));
    expect(result.current.info.autoResults?.[Code.LaptopBlueTooth]).toBe(R.Pass);
    expect(result.current.info.autoInspectionDt).toBeGreaterThanOrEqual(before ?? 0);
    expect(logLines(fake)).toEqual(
      expect.arrayContaining([
        'info: useLaptopInspectionInfo onChangeAbilityItemOpen -> LaptopWifi: true to false',
        'info: useLaptopInspectionInfo onChangeAbilityItemOpen -> LaptopWifi: false to true',
      ]),
    );
  });
});

describe('useLaptopInspectionInfo: graphics classification', () => {
  it('retries a second apart, writes each card back at its index; five failures give type -1', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const fake = presentMachine(setupFakeBridge(), 'intel-t2-mbp16');
    fake.onCommand(
      'get_graphics_card',
      envelope(200, [
        { cardType: 0, name: 'Intel UHD Graphics 630', size: 1, health: 1 },
        { cardType: 1, name: 'AMD Radeon Pro 5500M', size: 8, health: 1, windows: { wmi: { adapter_ram: 8 } } },
        { cardType: 1, name: 'NVIDIA GeForce', size: 4, health: 1 },
        { cardType: 1, name: 'Display Adapter', size: 2, health: 1 },
      ]),
    );
    const tries = new Map<string, number>();
    const gateway = scriptGateway(fake, {
      [GatewayPath.graphicsCard]: ({ brandCode }: Record<string, unknown>) => {
        const n = (tries.get(String(brandCode)) ?? 0) + 1;
        tries.set(String(brandCode), n);
        if (brandCode === 'intel') return envelopeOf({ isDiscreteGraphics: false });
        if (brandCode === 'amd') return n < 3 ? envelopeOf(null, 500, '忙') : envelopeOf({ isDiscreteGraphics: true });
        return envelopeOf(null, 500, '忙');
      },
    });
    const { result } = renderHook(() => useLaptopInspectionInfo(OSType.Windows));
    await waitFor(() => expect(result.current.info.graphics?.list).toHaveLength(4));
    let run: Promise<void> | undefined;
    await act(async () => {
      run = result.current.matchGraphicsCards();
      await vi.advanceTimersByTimeAsync(2500);
    });
    expect(result.current.info.graphics?.list?.[1]).toMatchObject({ matched: true, cardType: 1, size: 8, sizeStr: '8GB' });
    expect(result.current.info.graphics?.list?.[2].matched).toBe(false);
    expect(result.current.info.graphicsCardMatchCompleted).toBe(false);
    await act(async () => {
      await vi.advanceTimersByTimeAsync(2000);
      await run;
    });
    const list = result.current.info.graphics?.list ?? [];
    expect(list.map((c) => [c.brand, c.matched, c.cardType, c.health])).toEqual([
      ['intel', true, 0, 1],
      ['amd', true, 1, 1],
      ['nvidia', true, -1, 1],
      [undefined, true, -1, 1],
    ]);
    expect(gateway.bodies(GatewayPath.graphicsCard).filter((b) => b.brandCode === 'nvidia')).toHaveLength(5);
    expect(gateway.bodies(GatewayPath.graphicsCard).filter((b) => b.brandCode === 'amd')).toHaveLength(3);
    expect(result.current.info.graphicsCardMatchCompleted).toBe(true);
    expect(logLines(fake).filter((line) => line.includes('matchGraphicsCardType -> index: '))).toHaveLength(3);
  });

  it('a discrete card whose size disagrees with its adapter memory is left to the inspector', async () => {
    const fake = presentMachine(setupFakeBridge(), 'intel-t2-mbp16');
    fake.onCommand('get_graphics_card', envelope(200, [{ cardType: 1, name: 'AMD X', size: 4, health: 1, windows: { wmi: { adapter_ram: 2 } } }]));
    scriptGateway(fake, { [GatewayPath.graphicsCard]: envelopeOf({ isDiscreteGraphics: true }) });
    const { result } = renderHook(() => useLaptopInspectionInfo(OSType.Windows));
    await act(() => result.current.matchGraphicsCards());
    expect(result.current.info.graphics?.list?.[0]).toMatchObject({ cardType: 1, size: 0, health: 3, matched: true });
    expect(result.current.info.graphics?.list?.[0].sizeStr).toBeUndefined();
  });

  it('on Mac every card is matched already; classification only completes', async () => {
    const fake = presentMachine(setupFakeBridge(), 'intel-t2-mbp16');
    const { result } = start();
    await act(() => result.current.matchGraphicsCards());
    expect(result.current.info.graphicsCardMatchCompleted).toBe(true);
    expect(fake.httpRequests).toEqual([]);
  });
});

describe('useLaptopInspectionInfo: transformCreateReportParams', () => {
  it('refuses with a toast while the automatic checks are unfinished', async () => {
    const fake = presentMachine(setupFakeBridge(), 'intel-t2-mbp16');
    fake.onCommand('auto_inspection', envelope(500, null, 'boom'));
    const { result } = start();
    act(() => result.current.setSelectedProduct(NO_PRODUCT));
    await waitFor(() => expect(result.current.inspectionItems).toBeDefined());
    await act(async () => {
      expect(await result.current.transformCreateReportParams(Env.PROD, { appName: 'Kelvra', appVersion: '2.1.4' })).toBeUndefined();
    });
    expect(toastTexts()).toEqual(['自动检测未完成，请稍后再试']);
    expect(fake.calls('get_battery_info')).toHaveLength(1);
  });

  it('builds the rows from the item state given (as confirmed), the facts from the latest readings', async () => {
    presentMachine(setupFakeBridge(), 'apple-silicon-mba');
    const { result } = start();
    act(() => result.current.setSelectedProduct(NO_PRODUCT));
    await waitFor(() => expect(result.current.inspectionItems).toBeDefined());
    const keyboardPassed = { LaptopKeyboard: { result: R.Pass, inspectionDt: 7 } };
    act(() => result.current.setManualInspectionResults(keyboardPassed, true));
    await waitFor(() => expect(result.current.info.manualInspectionResults).toEqual(keyboardPassed));
    const confirmed = takeItemState(result.current.info);
    // "重新检测" and another product after the confirmation change nothing in the report.
    act(() => result.current.setManualInspectionResults({}, false));
    act(() => result.current.onChangeSN('C02NEWSERIAL'));
    act(() => result.current.setSelectedProduct({ productId: 9, categoryId: 5, productName: 'other' }));
    let built: Awaited<ReturnType<typeof result.current.transformCreateReportParams>>;
    await act(async () => {
      built = await result.current.transformCreateReportParams(Env.PROD, { appName: 'Kelvra', appVersion: '2.1.4' }, confirmed);
    });
    expect(built!.params.appTestReport.LaptopKeyboard).toBe('1');
    expect(built!.params).not.toHaveProperty('productId');
    expect(built!.params.sn).toBe('C02NEWSERIAL');
  });

  it('refuses a report while the item rows are being worked out', async () => {
    const fake = presentMachine(setupFakeBridge(), 'apple-silicon-mba');
    const { result } = start();
    await waitFor(() => expect(result.current.info.autoResults).toBeDefined());
    await act(async () => {
      expect(await result.current.transformCreateReportParams(Env.PROD, { appName: 'Kelvra', appVersion: '2.1.4' })).toBeUndefined();
    });
    expect(toastTexts()).toEqual(['自动检测未完成，请稍后再试']);
    expect(logLines(fake)).toContain('error: useLaptopInspectionInfo transformCreateReportParams -> the item rows are not worked out: no report');
  });

  it('reads the battery again for the report charge and flags an incomplete state in the log', async () => {
    const fake = presentMachine(setupFakeBridge(), 'apple-silicon-mba');
    const { result } = start();
    act(() => result.current.setSelectedProduct(NO_PRODUCT));
    await waitFor(() => expect(result.current.inspectionItems).toBeDefined());
    fake.onCommand('get_battery_info', envelope(200, { enterCharge: 3000, capacity: 1 }));
    let built: Awaited<ReturnType<typeof result.current.transformCreateReportParams>>;
    await act(async () => {
      built = await result.current.transformCreateReportParams(Env.UAT, { appName: 'Kelvra', appVersion: '2.1.4' });
    });
    expect(built!.incomplete).toBe(true);
    expect(built!.params.employeeNo).toBe('1000001');
    expect(built!.params.appTestReport.LaptopDeviceinfo_Battery).toMatchObject({ Capacity: 4382, EnterCharge: 3391, ReportCharge: 3000 });
    expect(result.current.info.battery?.capacity).toBe(4382);
    expect(logLines(fake)).toContain('warn: useLaptopInspectionInfo transformCreateReportParams -> 点击生成报告时左侧信息初始化未全部完成');
    expect(logLines(fake).some((line) => line.startsWith('info: useLaptopInspectionInfo currentAllData -> {'))).toBe(true);
  });
});
