import type { BatteryFact, DisksFact, InspectionAbilityItem } from '../../../features/inspection/types';
import { InspectionAbilityCode, InspectionItemResult } from '../../../types/enums';

const SSD = 1;

/** The Bluetooth tip: the Bluetooth row is open and failed. */
export function needsBluetoothTip(items: InspectionAbilityItem[]): boolean {
  const row = items.find((item) => item.code === InspectionAbilityCode.LaptopBlueTooth);
  return !!row && row.isOpen && row.result === InspectionItemResult.UnPass;
}

/** The disk tip: some SSD is a Samsung one (one tip however many there are). */
export function needsSamsungDiskTip(disks: DisksFact): boolean {
  return (disks.list ?? []).some(
    (disk) => disk.diskType === SSD && typeof disk.name === 'string' && disk.name.toLowerCase().includes('samsung'),
  );
}

/** The charging tip: the battery fact is in and does not say it is charging. */
export function needsChargingTip(battery: BatteryFact): boolean {
  return battery.isCharging !== true;
}
