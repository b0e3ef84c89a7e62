/**
 * One update of the main window's model from a full state: item rows, counts, both forms of
 * the information panel and the report payload. Target: under 1 ms per update.
 * Run: `make bench` (or `cd web && npx vitest bench --run bench/`).
 */
import { bench, describe } from 'vitest';
import { buildDisplayLines } from '../src/features/inspection/display/displayLines';
import { readBattery, readCpu, readDevice, readDisks, readGraphics, readMacAddress, readMemory, readMonitor, readOs, readSdCard, readWireless, type Reply } from '../src/features/inspection/model/facts';
import { applyAutoInspection, buildSupportMap } from '../src/features/inspection/model/features';
import { buildInspectionItems, countInspection } from '../src/features/inspection/model/rows';
import { initialInspectionInfo, withManualResults } from '../src/features/inspection/model/state';
import { buildReportPayload } from '../src/features/inspection/payload/buildReportPayload';
import { sampleMachineReplies } from '../src/features/inspection/testing/sampleMachines';
import { fixedManualResults, SESSION_TIME } from '../src/features/inspection/testing/scriptedSession';
import type { LaptopInspectionInfo } from '../src/features/inspection/types';
import { INSPECTION_ABILITY_CODES_ALL } from '../src/features/inspection/constants';
import { OSType, type InspectionAbilityCode } from '../src/types/enums';
import { parseEnvelope } from '../src/utils/envelope';

function fullState(machine: string): LaptopInspectionInfo {
  const replies = sampleMachineReplies(machine);
  const reply = (command: string): Reply => parseEnvelope<unknown>(replies.get(command) ?? '{}');
  const t = SESSION_TIME;
  const product = { categoryId: 5, productId: 30161, productName: 'MacBook Pro' };
  const info: LaptopInspectionInfo = {
    ...initialInspectionInfo(),
    macAddress: readMacAddress(reply('get_mac_address'), t),
    device: readDevice(reply('get_device_info'), t),
    os: readOs(reply('get_os_info'), t),
    cpu: readCpu(reply('get_cpu_info'), t),
    memory: readMemory(reply('get_memory_info'), t),
    disks: readDisks(reply('get_disk_info'), t, OSType.Mac),
    graphics: readGraphics(reply('get_graphics_card'), t, OSType.Mac),
    monitor: readMonitor(reply('get_monitor_info'), t),
    sdCard: readSdCard(reply('get_sd_card_is_removed'), t),
    battery: readBattery(reply('get_battery_info'), t),
    wifi: readWireless(reply('get_wifi_info'), t),
    bluetooth: readWireless(reply('get_bluetooth_info'), t),
    supportMap: buildSupportMap(reply('get_bluetooth_info'), reply('get_supported_features')),
    autoResults: applyAutoInspection(undefined, reply('auto_inspection')),
    autoInspectionDt: t,
    matchedProductList: [product],
    selectedProduct: product,
    inspectionCodes: [...INSPECTION_ABILITY_CODES_ALL] as InspectionAbilityCode[],
    isInspectionCodesFromApi: true,
    graphicsCardMatchCompleted: true,
  };
  return withManualResults(info, fixedManualResults(), false);
}

function update(info: LaptopInspectionInfo): number {
  const rows = buildInspectionItems(info);
  const count = countInspection(rows);
  const panel = buildDisplayLines(info, OSType.Mac);
  const copy = buildDisplayLines(info, OSType.Mac, { readOnly: true });
  const built = buildReportPayload(info, { osType: OSType.Mac, employeeNo: '2000001', appVersion: '2.1.4', reportCharge: 1, now: SESSION_TIME });
  return count.needManualTotal + panel.length + copy.length + (built?.params.codes.length ?? 0);
}

describe('inspection model: one update from a full state (target < 1 ms)', () => {
  for (const machine of ['intel-t2-mbp16', 'old-intel-mbp']) {
    const state = fullState(machine);
    // A new object each round, as a state update gives.
    bench(
      `${machine}: rows, counts, panel (both forms), payload`,
      () => {
        update({ ...state });
      },
      { time: 3000, warmupTime: 1000, warmupIterations: 500 },
    );
  }
});
