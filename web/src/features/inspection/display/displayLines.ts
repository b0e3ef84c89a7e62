/**
 * The lines of the system-information panel: the main window shows them with their links,
 * the report image shows the read-only copy (masked serial, no links).
 */
import { OSType } from '../../../types/enums';
import {
  BatteryCapacityUnit,
  DiskType,
  DiskTypeDesc,
  GraphicsCardType,
  GraphicsCardTypeDesc,
  Health,
  HealthDesc,
} from '../constants';
import type { DisplayLine, DisplayTag, DisplayText, LaptopInspectionInfo, LineColour } from '../types';
import { lockStatusTexts, type LockState } from '../model/lockStatus';
import { maskSerialNumber } from './maskSerial';
import { PanelLabel, PanelText, WEAR_ALERT_PERCENT } from './texts';

export interface DisplayOptions {
  /** The copy in the report image: the serial masked and no links. */
  readOnly?: boolean;
}

/** Parts separated by one space each; absent or empty parts leave nothing. */
function joinParts(parts: ReadonlyArray<string | number | undefined>): string {
  return parts
    .map((part) => (part === undefined ? '' : String(part)))
    .filter((part) => part !== '')
    .join(' ');
}

function text(content: string, colour: LineColour = 'plain', extra: Partial<DisplayText> = {}): DisplayText {
  return { text: content, colour, tags: [], ...extra };
}

/** One text, or none when there is nothing to show. */
function single(content: string | undefined, colour: LineColour = 'plain', tags: DisplayTag[] = []): DisplayText[] {
  return content ? [text(content, colour, { tags })] : [];
}

export function healthColour(health: number): LineColour {
  if (health === Health.Damaged) return 'error';
  if (health === Health.Healthy) return 'success';
  return 'warning';
}

/** The health tag of a disk or card; none for a value without a text. */
function healthTags(health: number | undefined): DisplayTag[] {
  if (health === undefined || HealthDesc[health] === undefined) return [];
  return [{ text: HealthDesc[health], colour: healthColour(health) }];
}

function processorText(info: LaptopInspectionInfo): string | undefined {
  const cpu = info.cpu;
  if (!cpu || (cpu.name === undefined && cpu.logicCores === undefined)) return undefined;
  const threads = cpu.threadCount ? ` + ${cpu.threadCount}线程` : '';
  const gpu = cpu.gpuCores ? ` + ${cpu.gpuCores}核` : '';
  return `${cpu.name ?? ''} (${cpu.logicCores ?? ''}核${threads}${gpu})`;
}

function memoryTexts(info: LaptopInspectionInfo): DisplayText[] {
  return (info.memory?.list ?? [])
    .map((module) => joinParts([module.name, module.manufacturer, module.memoryType, module.sizeStr, module.speedStr]))
    .filter((line) => line !== '')
    .map((line) => text(line));
}

function diskTexts(info: LaptopInspectionInfo): DisplayText[] {
  return (info.disks?.list ?? []).map((disk) => {
    const hours = disk.powerHours && disk.powerHours > 0 ? `${PanelText.powerOnPrefix}${disk.powerHours}${PanelText.powerOnSuffix}` : '';
    const typeText = disk.diskType === undefined ? undefined : DiskTypeDesc[disk.diskType];
    return text(joinParts([disk.sizeStr, typeText, disk.name, hours]), 'plain', {
      ...(disk.isThirdParty ? { suffix: { text: PanelText.thirdPartyDisk, colour: 'warning' as const } } : {}),
      tags: disk.diskType === DiskType.HDD ? healthTags(disk.health) : [],
    });
  });
}

function graphicsTexts(info: LaptopInspectionInfo): DisplayText[] {
  return (info.graphics?.list ?? []).map((card) => {
    const discrete = card.cardType === GraphicsCardType.Discrete;
    const typeText = !card.matched ? PanelText.matching : card.cardType === undefined ? undefined : GraphicsCardTypeDesc[card.cardType];
    return text(joinParts([typeText, card.name, discrete ? card.sizeStr : undefined]), 'plain', {
      tags: discrete ? healthTags(card.health) : [],
    });
  });
}

function displayText(info: LaptopInspectionInfo): string {
  const monitor = info.monitor ?? {};
  const horizontal = monitor.horizontalDisplaySize;
  const vertical = monitor.verticalDisplaySize;
  return joinParts([
    monitor.name,
    monitor.size ? `${monitor.size}${PanelText.inches}` : undefined,
    monitor.resolution,
    horizontal && vertical ? `${horizontal}cm*${vertical}cm` : undefined,
  ]);
}

function memoryCardTexts(info: LaptopInspectionInfo): DisplayText[] {
  if (!info.sdCard) return [];
  return info.sdCard.removed === true
    ? [text(PanelText.sdCardRemoved, 'success')]
    : [text(PanelText.sdCardPresent, 'error')];
}

function capacityTexts(info: LaptopInspectionInfo, osType: OSType | undefined): DisplayText[] {
  const battery = info.battery;
  if (battery?.inspectionDt === undefined || battery.capacity === undefined) return [];
  const unit = BatteryCapacityUnit[osType ?? OSType.Mac];
  const tags: DisplayTag[] = battery.health === Health.Damaged ? [{ text: PanelText.repairAdvised, colour: 'error' }] : [];
  return [text(`${battery.capacity}${unit}`, 'plain', { tags })];
}

function wearTexts(info: LaptopInspectionInfo): DisplayText[] {
  const battery = info.battery;
  // Without the power profile the probe reports health -1 and a wear of 0, which is no reading.
  if (battery?.lossLevel !== undefined && battery.health === Health.Unknown) {
    return [text(HealthDesc[Health.Unknown], healthColour(Health.Unknown))];
  }
  return single(battery?.lossLevel, (battery?.loss ?? 0) > WEAR_ALERT_PERCENT ? 'error' : 'success');
}

function chargingTexts(info: LaptopInspectionInfo): DisplayText[] {
  const battery = info.battery;
  if (battery?.inspectionDt === undefined && battery?.chargingDt === undefined) return [];
  if (battery.isCharging === true) return [text(PanelText.charging, 'success')];
  if (battery.isCharging === false) return [text(PanelText.notCharging, 'error')];
  return [text(PanelText.chargingUnknown, 'warning')];
}

const LOCK_COLOURS: Record<LockState, LineColour> = { on: 'error', off: 'success', unknown: 'warning' };

/** One text per lock; none before the reply. */
function lockTexts(info: LaptopInspectionInfo): DisplayText[] {
  if (!info.lockStatus) return [];
  return lockStatusTexts(info.lockStatus).map((lock) => text(lock.text, LOCK_COLOURS[lock.state]));
}

export function buildDisplayLines(
  info: LaptopInspectionInfo,
  osType: OSType | undefined,
  options: DisplayOptions = {},
): DisplayLine[] {
  const readOnly = options.readOnly === true;
  const link = <T extends DisplayLine['link']>(value: T) => (readOnly ? {} : { link: value });
  const serial = info.device?.serialNumber;
  const first: Array<Omit<DisplayLine, 'card'>> = [
    {
      label: PanelLabel.serialNumber,
      texts: readOnly ? single(maskSerialNumber(serial)) : single(serial),
      ...(info.device?.isOriginSNException ? link('editSN') : {}),
    },
    { label: PanelLabel.lockStatus, texts: lockTexts(info) },
    { label: PanelLabel.osVersion, texts: single(info.os?.OSVersion) },
    { label: PanelLabel.processor, texts: single(processorText(info)) },
    { label: PanelLabel.totalMemory, texts: single(info.memory?.totalSizeStr) },
    { label: PanelLabel.memoryDetails, texts: memoryTexts(info) },
    { label: PanelLabel.disk, texts: diskTexts(info) },
    { label: PanelLabel.graphicsCard, texts: graphicsTexts(info) },
    { label: PanelLabel.display, texts: single(displayText(info)) },
  ];
  const second: Array<Omit<DisplayLine, 'card'>> = [
    { label: PanelLabel.memoryCard, texts: memoryCardTexts(info), ...link('refreshSDCard') },
    { label: PanelLabel.batteryCycles, texts: single(info.battery?.cycleCount) },
    { label: PanelLabel.batteryCapacity, texts: capacityTexts(info, osType) },
    { label: PanelLabel.batteryWear, texts: wearTexts(info) },
    { label: PanelLabel.charging, texts: chargingTexts(info), ...link('refreshCharging') },
    { label: PanelLabel.wifi, texts: single(info.wifi?.name) },
    { label: PanelLabel.bluetooth, texts: single(info.bluetooth?.name) },
  ];
  return [...first.map((line) => ({ ...line, card: 1 as const })), ...second.map((line) => ({ ...line, card: 2 as const }))];
}
