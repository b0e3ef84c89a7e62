import { describe, expect, it } from 'vitest';
import { isUsbTestPassed, mergeSeenDevices, portRows, type USBData } from './usbPorts';

const a = { id: '0x14', name: 'Stick A' };
const b = { id: '0x01', name: 'Mouse' };
const c = { id: '0x02', name: 'Stick C' };

describe('mergeSeenDevices', () => {
  it('appends new devices in the order received and keeps devices that are gone', () => {
    let seen: readonly USBData[] = [];
    seen = mergeSeenDevices(seen, [a, b]);
    seen = mergeSeenDevices(seen, [b]);
    seen = mergeSeenDevices(seen, [c, a]);
    expect(seen).toEqual([a, b, c]);
  });

  it('returns the same list when nothing is new, and ignores what is not a device list', () => {
    const seen = [a];
    expect(mergeSeenDevices(seen, [a])).toBe(seen);
    expect(mergeSeenDevices(seen, null)).toBe(seen);
    expect(mergeSeenDevices(seen, [{ name: 'no id' }, 7, null])).toBe(seen);
  });

  it('counts a device once even when one snapshot lists it twice', () => {
    expect(mergeSeenDevices([], [c, c])).toEqual([c]);
  });
});

describe('port rows and the pass rule', () => {
  it('ticks the first rows in order of arrival', () => {
    expect(portRows(3, [a, b])).toEqual([
      { name: 'USB1', id: '0x14' },
      { name: 'USB2', id: '0x01' },
      { name: 'USB3', id: undefined },
    ]);
    expect(portRows(undefined, [a])).toEqual([]);
  });

  it.each([
    [undefined, 2, false],
    [3, 2, false],
    [3, 3, true],
    [2, 3, true],
    [1, 0, false],
  ])('count %s with %s devices passes: %s', (count, devices, passed) => {
    expect(isUsbTestPassed(count, [a, b, c].slice(0, devices))).toBe(passed);
  });
});
