/**
 * The back-end readings of the model: each command's reply read into its fact at the
 * moment it arrives. A failed or unparsable call still gives a fact (with only its time).
 */
import type { OSType } from '../../types/enums';
import { wrappedInvoke } from '../../utils/wrappedInvoke';
import {
  readBattery,
  readCharging,
  readCpu,
  readDevice,
  readDisks,
  readGraphics,
  readLockStatus,
  readMacAddress,
  readMemory,
  readMonitor,
  readOs,
  readSdCard,
  readWireless,
  type Reply,
} from './model/facts';
import { callTimed, FIRST_WAVE_COMMANDS, type Arrival, type FirstWave, type FirstWaveCommand } from './firstWave';
import { buildSupportMap } from './model/features';
import type {
  BatteryFact,
  CpuFact,
  DeviceFact,
  DisksFact,
  GraphicsFact,
  LockStatusFact,
  MacAddressFact,
  MemoryFact,
  MonitorFact,
  OsFact,
  SdCardFact,
  SupportMap,
  WirelessFact,
} from './types';

export const InspectionCommand = {
  macAddress: 'get_mac_address',
  device: 'get_device_info',
  os: 'get_os_info',
  cpu: 'get_cpu_info',
  memory: 'get_memory_info',
  disks: 'get_disk_info',
  graphics: 'get_graphics_card',
  monitor: 'get_monitor_info',
  sdCard: 'get_sd_card_is_removed',
  battery: 'get_battery_info',
  charging: 'get_battery_is_charging',
  wifi: 'get_wifi_info',
  bluetooth: 'get_bluetooth_info',
  features: 'get_supported_features',
  autoInspection: 'auto_inspection',
  lockStatus: 'get_lock_status',
} as const;

function call(command: string): Promise<Reply> {
  return wrappedInvoke<unknown>(command);
}

/** Calls a command and reads its reply, timed at arrival. */
function readAtArrival<F>(command: string, read: (reply: Reply, now: number) => F): Promise<F> {
  return call(command).then((reply) => read(reply, Date.now()));
}

export const readSdCardNow = () => readAtArrival(InspectionCommand.sdCard, readSdCard);
export const readChargingNow = () => call(InspectionCommand.charging).then(readCharging);
export const readBatteryNow = () => readAtArrival(InspectionCommand.battery, readBattery);
export const readAutoInspection = () => call(InspectionCommand.autoInspection);

/** The first readings, each a promise of its fact. */
export interface FirstReadings {
  macAddress: Promise<MacAddressFact>;
  device: Promise<DeviceFact>;
  os: Promise<OsFact>;
  cpu: Promise<CpuFact>;
  memory: Promise<MemoryFact>;
  disks: Promise<DisksFact>;
  graphics: Promise<GraphicsFact>;
  monitor: Promise<MonitorFact>;
  sdCard: Promise<SdCardFact>;
  battery: Promise<BatteryFact>;
  wifi: Promise<WirelessFact>;
  bluetooth: Promise<WirelessFact>;
  supportMap: Promise<SupportMap>;
  autoInspection: Promise<Reply>;
  lockStatus: Promise<LockStatusFact>;
}

/**
 * The first readings: each command's reply from the early wave when the page issued one
 * (`takeFirstWave`), else issued now, one after the other without waiting between them: the
 * probes, then the feature step (Wi-Fi and Bluetooth before the feature record, whose
 * support map waits for all three), then the automatic checks and the ownership locks.
 * Every fact is read with the time its reply arrived.
 */
export function startFirstReadings(osType: OSType | undefined, wave?: FirstWave): FirstReadings {
  const arrivals = new Map(FIRST_WAVE_COMMANDS.map((command) => [command, wave?.get(command) ?? callTimed(command)]));
  const arrival = (command: FirstWaveCommand) => arrivals.get(command) as Promise<Arrival>;
  const read = <F>(command: FirstWaveCommand, reader: (reply: Reply, now: number) => F): Promise<F> =>
    arrival(command).then(({ reply, at }) => reader(reply, at));
  const wifiReply = arrival(InspectionCommand.wifi);
  const bluetoothReply = arrival(InspectionCommand.bluetooth);
  return {
    macAddress: read(InspectionCommand.macAddress, readMacAddress),
    device: read(InspectionCommand.device, readDevice),
    os: read(InspectionCommand.os, readOs),
    cpu: read(InspectionCommand.cpu, readCpu),
    memory: read(InspectionCommand.memory, readMemory),
    disks: read(InspectionCommand.disks, (reply, now) => readDisks(reply, now, osType)),
    graphics: read(InspectionCommand.graphics, (reply, now) => readGraphics(reply, now, osType)),
    monitor: read(InspectionCommand.monitor, readMonitor),
    sdCard: read(InspectionCommand.sdCard, readSdCard),
    battery: read(InspectionCommand.battery, readBattery),
    wifi: wifiReply.then(({ reply, at }) => readWireless(reply, at)),
    bluetooth: bluetoothReply.then(({ reply, at }) => readWireless(reply, at)),
    supportMap: Promise.all([wifiReply, bluetoothReply, arrival(InspectionCommand.features)]).then(([, bt, features]) =>
      buildSupportMap(bt.reply, features.reply),
    ),
    autoInspection: arrival(InspectionCommand.autoInspection).then(({ reply }) => reply),
    lockStatus: read(InspectionCommand.lockStatus, readLockStatus),
  };
}
