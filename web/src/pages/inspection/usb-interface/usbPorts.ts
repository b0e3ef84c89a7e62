/** Rules of the USB port test: distinct devices in order of arrival, port rows and the pass rule. */

/** One USB record of `usb_data` (the record of `get_usb_info`). */
export interface USBData {
  id: string;
  name: string;
}

/** One port row: "USB" followed by the port number, with the id of the device that ticked it. */
export interface DisplayUsbData {
  name: string;
  id?: string;
}

export const PORT_COUNT_OPTIONS: readonly number[] = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10];

function isUsbRecord(value: unknown): value is USBData {
  return typeof value === 'object' && value !== null && typeof (value as USBData).id === 'string';
}

/**
 * The seen list after one snapshot: records whose `id` is new are appended in the order
 * received; the same list is returned when nothing is new. Devices are never removed.
 */
export function mergeSeenDevices(seen: readonly USBData[], snapshot: unknown): readonly USBData[] {
  if (!Array.isArray(snapshot)) return seen;
  const ids = new Set(seen.map((device) => device.id));
  const added: USBData[] = [];
  for (const record of snapshot) {
    if (!isUsbRecord(record) || ids.has(record.id)) continue;
    ids.add(record.id);
    added.push({ id: record.id, name: typeof record.name === 'string' ? record.name : '' });
  }
  return added.length === 0 ? seen : [...seen, ...added];
}

/** One row per port, 1 to the count; the n-th seen device ticks port n. */
export function portRows(totalCount: number | undefined, seen: readonly USBData[]): DisplayUsbData[] {
  if (!totalCount) return [];
  return Array.from({ length: totalCount }, (_, index) => ({ name: `USB${index + 1}`, id: seen[index]?.id }));
}

/** The test passes once a count is chosen and at least that many distinct devices were seen. */
export function isUsbTestPassed(totalCount: number | undefined, seen: readonly USBData[]): boolean {
  return totalCount !== undefined && totalCount > 0 && seen.length >= totalCount;
}
