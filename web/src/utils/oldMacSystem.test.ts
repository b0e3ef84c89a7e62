import { describe, expect, it } from 'vitest';
import { OSType } from '../types/enums';
import { isOldMacSystem } from './oldMacSystem';

describe('isOldMacSystem', () => {
  it.each([
    [OSType.Mac, '10.11.6', true],
    [OSType.Mac, '10.15', true],
    [OSType.Mac, '10.15.7', true],
    [OSType.Mac, '10.9', true],
    [OSType.Mac, '10.16', false],
    [OSType.Mac, '11.0.1', false],
    [OSType.Mac, '14.5', false],
    [OSType.Mac, '', false],
    [OSType.Mac, 'unknown', false],
    [OSType.Windows, '10.0.19045', false],
    [undefined, '10.11', false],
  ])('%s %j is old: %s', (type, version, old) => {
    expect(isOldMacSystem(type, version)).toBe(old);
  });
});
