import { act, renderHook, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { setupFakeBridge } from '../../test/harness';
import { Env, InspectionAbilityCode as Code, OSType } from '../../types/enums';
import { buildDisplayLines } from './display/displayLines';
import { envelopeOf, GatewayPath, scriptGateway } from './testing/scriptedGateway';
import { useLaptopInspectionInfo } from './useLaptopInspectionInfo';

const LONG = 'L'.repeat(20_000);

/** Reply texts as a broken back end might send them (1e999 parses as Infinity). */
const REPLIES: Record<string, string> = {
  get_mac_address: '{"data":{"a":1},"code":200,"resultMessage":""}',
  get_device_info: '{"data":{"serialNumber":123456,"model":null,"brand":["x"]},"code":200}',
  get_os_info: 'not json at all',
  get_cpu_info: '{"data":{"name":"Apple M9","speed":1e999,"logicCores":"8","threadCount":null,"gpuCores":1e999},"code":200,"resultMessage":""}',
  get_memory_info: '{"data":null,"code":200,"resultMessage":""}',
  get_disk_info:
    '{"data":[null,{"size":"big","diskType":"1","name":{"a":1}},{"size":1e999,"diskType":0,"powerHours":-5,"health":42}],"code":200,"resultMessage":""}',
  get_graphics_card: '{"data":{"not":"a list"},"code":200,"resultMessage":""}',
  get_monitor_info: `{"data":{"name":"${LONG}","size":13.3,"horizontalDisplaySize":"29","verticalDisplaySize":1e999},"code":200,"resultMessage":""}`,
  get_sd_card_is_removed: '{"data":"yes","code":200,"resultMessage":""}',
  get_battery_info: '{"data":{"loss":"30","capacity":1e999,"cycleCount":12,"isCharging":"true","health":0,"volta":null},"code":200,"resultMessage":""}',
  get_wifi_info: '{"data":[],"code":200,"resultMessage":""}',
  get_bluetooth_info: '{"data":"x","resultMessage":""}',
  get_supported_features: '{"data":{"keyboard":"true","mic":1,"camera":true},"code":200,"resultMessage":""}',
  auto_inspection: '{"data":{"wifi":null},"code":200,"resultMessage":""}',
  get_lock_status: '{"data":{"activationLock":null,"mdmEnrollment":1e999,"depEnrollment":{"a":1}},"code":200,"resultMessage":""}',
};

const FORBIDDEN = ['undefined', 'NaN', 'null', '[object Object]', 'Infinity'];

describe('malformed replies', () => {
  it('never throw, never show or send undefined, NaN, null or object texts', async () => {
    const fake = setupFakeBridge();
    for (const [command, reply] of Object.entries(REPLIES)) fake.onCommand(command, reply);
    scriptGateway(fake, {
      [GatewayPath.mappingModel]: envelopeOf({ productId: '7', chooseProductList: null }),
      [GatewayPath.appProperty]: envelopeOf([{ code: null }, 5]),
    });
    const { result } = renderHook(() => useLaptopInspectionInfo(OSType.Mac));
    await waitFor(() => expect(result.current.info.autoResults).toBeDefined());
    await act(async () => {
      await result.current.matchGraphicsCards();
      await result.current.getMappingProduct({ showProductDialog: () => undefined, showMatchingError: () => undefined });
    });
    await waitFor(() => expect(result.current.inspectionItems).toBeDefined());

    for (const readOnly of [false, true]) {
      const shown = JSON.stringify(buildDisplayLines(result.current.info, OSType.Mac, { readOnly }));
      for (const word of FORBIDDEN) expect(shown).not.toContain(word);
    }
    expect(result.current.info.device?.isOriginSNException).toBe(true);

    // The automatic checks gave no result; the inspector switches the automatic rows off.
    act(() => {
      for (const code of [Code.LaptopWifi, Code.LaptopBlueTooth, Code.LaptopFingerprint]) result.current.onChangeAbilityItemOpen(code, false);
    });
    let payload: unknown;
    await act(async () => {
      payload = await result.current.transformCreateReportParams(Env.PROD, { appName: 'Kelvra', appVersion: '2.1.4' });
    });
    expect(payload).toBeDefined();
    const sent = JSON.stringify(payload);
    for (const word of FORBIDDEN) expect(sent).not.toContain(word);
    expect(sent).toContain(LONG);
  });
});
