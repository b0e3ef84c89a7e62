/**
 * One fact per probe reply, with every derived value. A reply that failed (or never came
 * back parsed) gives a fact with only its time; members of the wrong type are dropped.
 */
import { OSType } from '../../../types/enums';
import type { InvokeParsedResponse } from '../../../types/invoke';
import { GRAPHICS_CARD_BRANDS, GraphicsCardType } from '../constants';
import type {
  BatteryFact,
  CpuFact,
  DeviceFact,
  Disk,
  DisksFact,
  GraphicsCard,
  GraphicsFact,
  LockStatusFact,
  MacAddressFact,
  MemoryFact,
  MemoryModule,
  MonitorFact,
  OsFact,
  SdCardFact,
  WirelessFact,
} from '../types';
import { checkSNException } from './serial';
import { addUnit, asBoolean, asNumber, asRecord, asRecordList, asText, compact, type Json } from './values';

export type Reply = InvokeParsedResponse<unknown> | undefined;

/** The reply's data when the call succeeded. */
function successData(reply: Reply): unknown {
  return reply?.isSucceed ? reply.data : undefined;
}

function record(reply: Reply): Json {
  return asRecord(successData(reply)) ?? {};
}

export function readMacAddress(reply: Reply, now: number): MacAddressFact {
  return compact({ value: asText(successData(reply)), inspectionDt: now });
}

export function readDevice(reply: Reply, now: number): DeviceFact {
  const data = record(reply);
  const serialNumber = asText(data.serialNumber);
  return compact({
    brand: asText(data.brand),
    model: asText(data.model),
    serialNumber,
    isOriginSNException: checkSNException(serialNumber),
    inspectionDt: now,
  });
}

export function readOs(reply: Reply, now: number): OsFact {
  return compact({ OSVersion: asText(record(reply).OSVersion), inspectionDt: now });
}

/** An Apple chip's name with its core counts, e.g. "Apple M1（8核+7核）"; other names unchanged. */
export function transformCpuName(name: string | undefined, logicCores?: number, gpuCores?: number): string | undefined {
  if (name === undefined || !name.toLowerCase().startsWith('apple')) return name;
  return `${name}（${logicCores ?? 0}核+${gpuCores ?? 0}核）`;
}

export function readCpu(reply: Reply, now: number): CpuFact {
  const data = record(reply);
  const name = asText(data.name);
  const speed = asText(data.speed);
  const logicCores = asNumber(data.logicCores);
  const gpuCores = asNumber(data.gpuCores);
  return compact({
    name,
    speed,
    logicCores,
    threadCount: asNumber(data.threadCount),
    gpuCores,
    speedStr: addUnit(speed, 'GHz'),
    transformedName: transformCpuName(name, logicCores, gpuCores),
    inspectionDt: now,
  });
}

function readMemoryModule(data: Json): MemoryModule {
  const size = asNumber(data.size);
  const speed = asNumber(data.speed);
  return compact({
    name: asText(data.name),
    manufacturer: asText(data.manufacturer),
    size,
    memoryType: asText(data.memoryType),
    speed,
    speedStr: addUnit(speed, 'MHz'),
    sizeStr: addUnit(size, 'GB', true),
  });
}

export function readMemory(reply: Reply, now: number): MemoryFact {
  const list = asRecordList(successData(reply))?.map(readMemoryModule);
  const totalSize = list && list.length > 0 ? list.reduce((sum, module) => sum + (module.size ?? 0), 0) : undefined;
  return compact({ list, totalSize, totalSizeStr: addUnit(totalSize, 'GB', true), inspectionDt: now });
}

function readDisk(data: Json, osType: OSType | undefined): Disk {
  const name = asText(data.name);
  const size = asNumber(data.size);
  return compact({
    name,
    serialNumber: asText(data.serialNumber),
    size,
    smart: asBoolean(data.smart),
    diskType: asNumber(data.diskType),
    powerHours: asNumber(data.powerHours),
    health: asNumber(data.health),
    sizeStr: addUnit(size, 'GB', true),
    isThirdParty: osType === OSType.Windows ? undefined : !(name ?? '').toLowerCase().includes('apple'),
    windows: asRecord(data.windows),
  });
}

export function readDisks(reply: Reply, now: number, osType: OSType | undefined): DisksFact {
  return compact({ list: asRecordList(successData(reply))?.map((disk) => readDisk(disk, osType)), inspectionDt: now });
}

/** The first known brand the card's name begins with. */
export function graphicsCardBrand(name: string | undefined): string | undefined {
  const lower = (name ?? '').toLowerCase();
  return GRAPHICS_CARD_BRANDS.find((brand) => lower.startsWith(brand));
}

function readGraphicsCard(data: Json, osType: OSType | undefined): GraphicsCard {
  const name = asText(data.name);
  const size = asNumber(data.size);
  const card: GraphicsCard = {
    cardType: asNumber(data.cardType),
    name,
    size,
    health: asNumber(data.health),
    matched: true,
    sizeStr: addUnit(size, 'GB'),
    windows: asRecord(data.windows),
  };
  if (osType === OSType.Windows) {
    // Windows cards are classified through the gateway by brand; a card of no known brand cannot be.
    card.brand = graphicsCardBrand(name);
    if (card.brand) card.matched = false;
    else card.cardType = GraphicsCardType.Unknown;
  }
  return compact(card);
}

export function readGraphics(reply: Reply, now: number, osType: OSType | undefined): GraphicsFact {
  return compact({
    list: asRecordList(successData(reply))?.map((card) => readGraphicsCard(card, osType)),
    inspectionDt: now,
  });
}

export function readMonitor(reply: Reply, now: number): MonitorFact {
  const data = record(reply);
  return compact({
    name: asText(data.name),
    size: asText(data.size),
    resolution: asText(data.resolution),
    colour: asText(data.colour),
    horizontalDisplaySize: asNumber(data.horizontalDisplaySize),
    verticalDisplaySize: asNumber(data.verticalDisplaySize),
    srgbColorGamut: asText(data.srgbColorGamut),
    inspectionDt: now,
  });
}

export function readSdCard(reply: Reply, now: number): SdCardFact {
  return compact({ removed: asBoolean(successData(reply)), inspectionDt: now });
}

/** The wear as shown: two decimals and "%" ("0.00%" for no wear). */
export function lossLevelText(loss: number | undefined): string | undefined {
  return loss === undefined ? undefined : `${loss.toFixed(2)}%`;
}

export function readBattery(reply: Reply, now: number): BatteryFact {
  const data = record(reply);
  const loss = asNumber(data.loss);
  return compact({
    capacity: asNumber(data.capacity),
    chargeCapacity: asNumber(data.chargeCapacity),
    name: asText(data.name),
    volta: asNumber(data.volta),
    serialNumber: asText(data.serialNumber),
    enterCharge: asNumber(data.enterCharge),
    isCharging: asBoolean(data.isCharging),
    cycleCount: asText(data.cycleCount),
    loss,
    health: asNumber(data.health),
    lossLevel: lossLevelText(loss),
    windows: asRecord(data.windows),
    inspectionDt: now,
  });
}

/** The charging state of a separate reading; absent when the call failed. */
export function readCharging(reply: Reply): boolean | undefined {
  return asBoolean(successData(reply));
}

export function readWireless(reply: Reply, now: number): WirelessFact {
  const data = record(reply);
  return compact({ name: asText(data.name), manufacturer: asText(data.manufacturer), inspectionDt: now });
}

function oneOf<T extends string>(value: unknown, allowed: readonly T[]): T | undefined {
  const text = asText(value);
  return allowed.find((candidate) => candidate === text);
}

const ACTIVATION_LOCK_VALUES = ['enabled', 'disabled', 'unknown'] as const;
const ENROLLMENT_VALUES = ['yes', 'no', 'unknown'] as const;

export function readLockStatus(reply: Reply, now: number): LockStatusFact {
  const data = record(reply);
  return compact({
    activationLock: oneOf(data.activationLock, ACTIVATION_LOCK_VALUES),
    mdmEnrollment: oneOf(data.mdmEnrollment, ENROLLMENT_VALUES),
    depEnrollment: oneOf(data.depEnrollment, ENROLLMENT_VALUES),
    inspectionDt: now,
  });
}
