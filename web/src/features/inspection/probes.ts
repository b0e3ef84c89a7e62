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
import { FACT_COMMAND, FIRST_WAVE_COMMANDS, type FirstWaveFact } from './factCatalogue';
import { callTimed, type Arrival, type FirstWave } from './firstWave';
import { buildSupportMap } from './model/features';
import type { SupportMap } from './types';

function call(command: string): Promise<Reply> {
  return wrappedInvoke<unknown>(command);
}

/** Calls a command and reads its reply, timed at arrival. */
function readAtArrival<F>(command: string, read: (reply: Reply, now: number) => F): Promise<F> {
  return call(command).then((reply) => read(reply, Date.now()));
}

export const readSdCardNow = () => readAtArrival(FACT_COMMAND.sdCard, readSdCard);
export const readChargingNow = () => call(FACT_COMMAND.charging).then(readCharging);
export const readBatteryNow = () => readAtArrival(FACT_COMMAND.battery, readBattery);
export const readAutoInspection = () => call(FACT_COMMAND.autoInspection);

type Reader<F> = (reply: Reply, now: number, osType: OSType | undefined) => F;

/** How each first-wave fact that the model holds as read is read from its reply. */
const FACT_READERS = {
  macAddress: readMacAddress,
  device: readDevice,
  os: readOs,
  cpu: readCpu,
  memory: readMemory,
  disks: readDisks,
  graphics: readGraphics,
  monitor: readMonitor,
  sdCard: readSdCard,
  battery: readBattery,
  wifi: readWireless,
  bluetooth: readWireless,
  lockStatus: readLockStatus,
} satisfies Partial<Record<FirstWaveFact, Reader<unknown>>>;

export type ReadFact = keyof typeof FACT_READERS;

/** The facts read straight from their own reply, in the catalogue's order. */
export const READ_FACTS = Object.keys(FACT_READERS) as ReadFact[];

/**
 * The first readings, each a promise of its fact: the facts read from their own reply, the
 * support map (from the Wi-Fi, Bluetooth and feature replies) and the automatic checks' reply.
 */
export type FirstReadings = { [K in ReadFact]: Promise<ReturnType<(typeof FACT_READERS)[K]>> } & {
  supportMap: Promise<SupportMap>;
  autoInspection: Promise<Reply>;
};

/**
 * The first readings: each command's reply from the early wave when the page issued one
 * (`takeFirstWave`), else issued now, one after the other without waiting between them, in
 * the catalogue's order: the probes, then the feature step (Wi-Fi and Bluetooth before the
 * feature record, whose support map waits for all three), then the automatic checks and the
 * ownership locks. Every fact is read with the time its reply arrived.
 */
export function startFirstReadings(osType: OSType | undefined, wave?: FirstWave): FirstReadings {
  const arrivals = new Map(FIRST_WAVE_COMMANDS.map((command) => [command, wave?.get(command) ?? callTimed(command)]));
  const arrival = (fact: FirstWaveFact) => arrivals.get(FACT_COMMAND[fact]) as Promise<Arrival>;
  const read = (fact: ReadFact) => arrival(fact).then(({ reply, at }) => FACT_READERS[fact](reply, at, osType));
  return {
    ...Object.fromEntries(READ_FACTS.map((fact) => [fact, read(fact)])),
    supportMap: Promise.all([arrival('wifi'), arrival('bluetooth'), arrival('features')]).then(([, bt, features]) =>
      buildSupportMap(bt.reply, features.reply),
    ),
    autoInspection: arrival('autoInspection').then(({ reply }) => reply),
  } as FirstReadings;
}
