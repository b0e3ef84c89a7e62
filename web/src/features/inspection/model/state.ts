/** Pure updates of the model's state; the hook applies them as functional state updates. */
import { InspectionAbilityCode as Code } from '../../../types/enums';
import type { BatteryFact, GraphicsCard, LaptopInspectionInfo, ManualResultMap } from '../types';
import { isAutoCode } from './rows';

export function initialInspectionInfo(): LaptopInspectionInfo {
  return {
    matchedProductList: [],
    isInspectionCodesFromApi: false,
    manualInspectionOpen: {},
    manualInspectionResults: {},
    graphicsCardMatchCompleted: false,
  };
}

/** A fact replaces only its own member. */
export function withFact<K extends keyof LaptopInspectionInfo>(
  info: LaptopInspectionInfo,
  key: K,
  value: LaptopInspectionInfo[K],
): LaptopInspectionInfo {
  return { ...info, [key]: value };
}

/** The start-up battery reading; a later separate charging reading keeps its state. */
export function withBattery(info: LaptopInspectionInfo, fact: BatteryFact): LaptopInspectionInfo {
  const previous = info.battery;
  if (previous?.chargingDt === undefined) return { ...info, battery: fact };
  return { ...info, battery: { ...fact, isCharging: previous.isCharging, chargingDt: previous.chargingDt } };
}

/** A separate charging reading replaces `isCharging` (absent when the reading failed). */
export function withCharging(info: LaptopInspectionInfo, isCharging: boolean | undefined, now: number): LaptopInspectionInfo {
  const battery: BatteryFact = { ...info.battery, chargingDt: now };
  if (isCharging === undefined) delete battery.isCharging;
  else battery.isCharging = isCharging;
  return { ...info, battery };
}

export function withSerialNumber(info: LaptopInspectionInfo, serialNumber: string): LaptopInspectionInfo {
  return { ...info, device: { ...info.device, serialNumber } };
}

/** One classified card written back at its own index (other cards may be classified meanwhile). */
export function withGraphicsCard(info: LaptopInspectionInfo, index: number, card: GraphicsCard): LaptopInspectionInfo {
  const list = info.graphics?.list;
  if (!list || index < 0 || index >= list.length) return info;
  const next = list.slice();
  next[index] = card;
  return { ...info, graphics: { ...info.graphics, list: next } };
}

/**
 * The user's switch of a row. Switching an automatic row off clears its automatic result;
 * switching an interactive row off clears its interactive result (the speaker row: the
 * speaker result only). Switching an automatic row on is followed by a new check.
 */
export function withItemOpen(info: LaptopInspectionInfo, code: Code, open: boolean): LaptopInspectionInfo {
  const next: LaptopInspectionInfo = { ...info, manualInspectionOpen: { ...info.manualInspectionOpen, [code]: open } };
  if (open) return next;
  if (isAutoCode(code)) {
    const autoResults = { ...info.autoResults };
    delete autoResults[code];
    next.autoResults = autoResults;
  } else {
    const results = { ...info.manualInspectionResults };
    delete results[code];
    next.manualInspectionResults = results;
  }
  return next;
}

/** Replaces the interactive results, or merges them into the present ones. */
export function withManualResults(info: LaptopInspectionInfo, results: ManualResultMap, merge: boolean): LaptopInspectionInfo {
  return { ...info, manualInspectionResults: merge ? { ...info.manualInspectionResults, ...results } : { ...results } };
}
