/**
 * The station's fact commands, one entry per fact: the command, the name of its fact in the
 * model, what its reply's data holds, and whether the main window issues it in its first
 * wave. The order is the order of issue (and of `kelvra-cli report --json`).
 *
 * The catalogue itself is `src/invoke/fact_catalogue.json` (the back end compiles it in, the
 * end-to-end helpers read it); this is its typed copy, and `factCatalogue.test.ts` fails on
 * any difference between the two.
 */
export const FACT_CATALOGUE = [
  { command: 'get_mac_address', fact: 'macAddress', record: 'text', firstWave: true },
  { command: 'get_device_info', fact: 'device', record: 'DeviceInfoBOModel', firstWave: true },
  { command: 'get_os_info', fact: 'os', record: 'OSInfoBOModel', firstWave: true },
  { command: 'get_cpu_info', fact: 'cpu', record: 'CPUInfoBOModel', firstWave: true },
  { command: 'get_memory_info', fact: 'memory', record: 'list of MemoryInfoBOModel', firstWave: true },
  { command: 'get_disk_info', fact: 'disks', record: 'list of DiskInfoBOModel', firstWave: true },
  { command: 'get_graphics_card', fact: 'graphics', record: 'list of GraphicsCardBOModel', firstWave: true },
  { command: 'get_monitor_info', fact: 'monitor', record: 'MonitorInfoBOModel', firstWave: true },
  { command: 'get_sd_card_is_removed', fact: 'sdCard', record: 'boolean', firstWave: true },
  { command: 'get_battery_info', fact: 'battery', record: 'BatteryInfoBOModel', firstWave: true },
  { command: 'get_battery_is_charging', fact: 'charging', record: 'boolean', firstWave: false },
  { command: 'get_wifi_info', fact: 'wifi', record: 'WIFIInfoBOModel', firstWave: true },
  { command: 'get_bluetooth_info', fact: 'bluetooth', record: 'BluetoothInfoBOModel', firstWave: true },
  { command: 'get_supported_features', fact: 'features', record: 'SupportedBOModel', firstWave: true },
  { command: 'auto_inspection', fact: 'autoInspection', record: 'AutoInspectionBOModel', firstWave: true },
  { command: 'get_lock_status', fact: 'lockStatus', record: 'LockStatusBOModel', firstWave: true },
] as const;

export type FactEntry = (typeof FACT_CATALOGUE)[number];
export type FactName = FactEntry['fact'];
export type FirstWaveEntry = Extract<FactEntry, { firstWave: true }>;
export type FirstWaveCommand = FirstWaveEntry['command'];
export type FirstWaveFact = FirstWaveEntry['fact'];

/** Each fact's command, by fact name. */
export const FACT_COMMAND = Object.fromEntries(FACT_CATALOGUE.map((entry) => [entry.fact, entry.command])) as {
  readonly [E in FactEntry as E['fact']]: E['command'];
};

const isFirstWave = (entry: FactEntry): entry is FirstWaveEntry => entry.firstWave;

/** The first wave's commands, in their order. */
export const FIRST_WAVE_COMMANDS: readonly FirstWaveCommand[] = FACT_CATALOGUE.filter(isFirstWave).map((entry) => entry.command);
