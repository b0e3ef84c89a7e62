import { useEffect, useState } from 'react';
import { showDialog } from '../../../components';
import type { BatteryFact, DisksFact, InspectionAbilityItem } from '../../../features/inspection/types';
import { OSType } from '../../../types/enums';
import { TEXTS } from '../texts';
import { needsBluetoothTip, needsChargingTip, needsSamsungDiskTip } from '../utils/tips';
import { useOnceWhen } from './useOnceWhen';

export const BLUETOOTH_TIP_Z_INDEX = 800;
export const DISK_TIP_Z_INDEX = 700;
export const CHARGING_TIP_MS = 3000;

function showTip(text: string, zIndex: number) {
  showDialog({ title: TEXTS.tips.title, content: text, confirmText: TEXTS.tips.confirm, zIndex });
}

export interface StartupTipsOptions {
  osType?: OSType;
  items?: InspectionAbilityItem[];
  disks?: DisksFact;
  battery?: BatteryFact;
}

/**
 * The three tips of a window's life, each at most once: Bluetooth missing (macOS), a
 * Samsung SSD, and no power adapter. Returns whether the charging bubble is showing.
 */
export function useStartupTips({ osType, items, disks, battery }: StartupTipsOptions): boolean {
  const [chargingTipShown, setChargingTipShown] = useState(false);

  useOnceWhen(items !== undefined, () => {
    if (osType === OSType.Mac && items && needsBluetoothTip(items)) showTip(TEXTS.tips.bluetooth, BLUETOOTH_TIP_Z_INDEX);
  });

  useOnceWhen(disks !== undefined, () => {
    if (disks && needsSamsungDiskTip(disks)) showTip(TEXTS.tips.samsungDisk, DISK_TIP_Z_INDEX);
  });

  useOnceWhen(battery !== undefined, () => {
    if (battery && needsChargingTip(battery)) setChargingTipShown(true);
  });

  useEffect(() => {
    if (!chargingTipShown) return undefined;
    const timer = window.setTimeout(() => setChargingTipShown(false), CHARGING_TIP_MS);
    return () => window.clearTimeout(timer);
  }, [chargingTipShown]);

  return chargingTipShown;
}
