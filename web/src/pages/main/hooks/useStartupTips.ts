import { useCallback, useEffect, useState } from 'react';
import { showDialog } from '../../../components';
import { isLockedToOwner } from '../../../features/inspection';
import type { BatteryFact, DisksFact, InspectionAbilityItem, LockStatusFact } from '../../../features/inspection/types';
import { OSType } from '../../../types/enums';
import { TEXTS } from '../texts';
import { needsBluetoothTip, needsChargingTip, needsSamsungDiskTip } from '../utils/tips';
import { useOnceWhen } from './useOnceWhen';

export const BLUETOOTH_TIP_Z_INDEX = 800;
export const DISK_TIP_Z_INDEX = 700;
export const LOCK_TIP_Z_INDEX = 600;
export const CHARGING_TIP_MS = 3000;

function showTip(text: string, zIndex: number) {
  showDialog({ title: TEXTS.tips.title, content: text, confirmText: TEXTS.tips.confirm, zIndex });
}

/** The charging bubble: shown for 3000 ms from each call of `show`. */
function useChargingBubble() {
  const [showing, setShowing] = useState<number>();
  useEffect(() => {
    if (showing === undefined) return undefined;
    const timer = window.setTimeout(() => setShowing(undefined), CHARGING_TIP_MS);
    return () => window.clearTimeout(timer);
  }, [showing]);
  const show = useCallback(() => setShowing((count) => (count ?? 0) + 1), []);
  return { shown: showing !== undefined, show };
}

export interface StartupTipsOptions {
  osType?: OSType;
  items?: InspectionAbilityItem[];
  disks?: DisksFact;
  battery?: BatteryFact;
  lockStatus?: LockStatusFact;
  /** One of the window's own dialogs is open: the lock tip waits until it closes. */
  dialogOpen?: boolean;
}

/**
 * The tips of a window's life, each at most once: Bluetooth missing (macOS), a Samsung SSD,
 * no power adapter, and, below the others, a machine still locked to an owner. Gives whether the charging bubble is showing and a way
 * to show it again (the report's charging gate).
 */
export function useStartupTips({ osType, items, disks, battery, lockStatus, dialogOpen = false }: StartupTipsOptions) {
  const charging = useChargingBubble();

  useOnceWhen(items !== undefined, () => {
    if (osType === OSType.Mac && items && needsBluetoothTip(items)) showTip(TEXTS.tips.bluetooth, BLUETOOTH_TIP_Z_INDEX);
  });

  useOnceWhen(disks !== undefined, () => {
    if (disks && needsSamsungDiskTip(disks)) showTip(TEXTS.tips.samsungDisk, DISK_TIP_Z_INDEX);
  });

  useOnceWhen(battery !== undefined, () => {
    if (battery && needsChargingTip(battery)) charging.show();
  });

  useOnceWhen(lockStatus !== undefined && !dialogOpen, () => {
    if (isLockedToOwner(lockStatus)) showTip(TEXTS.tips.lockedToOwner, LOCK_TIP_Z_INDEX);
  });

  return { chargingTipShown: charging.shown, showChargingTip: charging.show };
}
