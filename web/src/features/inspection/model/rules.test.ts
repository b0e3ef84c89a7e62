import { describe, expect, it } from 'vitest';
import { checkSNException, PLACEHOLDER_SERIALS } from './serial';
import { checkVersionLatest } from './version';
import { addUnit } from './values';

describe('addUnit', () => {
  it.each([
    [undefined, false, undefined],
    ['', false, undefined],
    ['  ', true, undefined],
    [Number.NaN, true, undefined],
    [Number.POSITIVE_INFINITY, true, undefined],
    ['NaN', true, undefined],
    [0, false, undefined],
    [0, true, '0GB'],
    ['0.0', false, undefined],
    ['0.0', true, '0.0GB'],
    [2.3, false, '2.3GB'],
    ['2.30', false, '2.30GB'],
    ['n/a', false, 'n/aGB'],
    [0.1 + 0.2, false, '0.3GB'],
  ])('%j (keep zero %s) gives %j', (value, keepZero, expected) => {
    expect(addUnit(value as number | string | undefined, 'GB', keepZero)).toBe(expected);
  });
});

describe('checkSNException', () => {
  it.each([
    [undefined, true],
    ['', true],
    ['   ', true],
    ['unknown', true],
    ['Unknown', false],
    ['To be filled by O.E.M.', true],
    ['to be filled by o.e.m.', false],
    ['NA', true],
    ['na', false],
    ['C02ZV4K7MD6T', false],
    [' 123456', false],
    ['KELVRA-TEST-0001', true],
  ])('%j is exceptional: %s', (serial, expected) => {
    expect(checkSNException(serial)).toBe(expected);
  });

  it('holds every placeholder of the list', () => {
    for (const serial of PLACEHOLDER_SERIALS) expect(checkSNException(serial)).toBe(true);
  });
});

describe('checkVersionLatest', () => {
  it.each([
    ['2.1.4', '2.1.10', false],
    ['2.1.10', '2.1.4', true],
    ['2.1', '2.1.0', true],
    ['2.1.0', '2.1', true],
    ['2.1', '2.1.1', false],
    ['2.1.4', '2.1.4', true],
    ['3', '2.9.9', true],
    ['2.x.4', '2.0.4', true],
    ['2.1.4', '2.1.4-beta', true],
    ['', '0.0.1', false],
  ])('%s against %s: %s', (current, target, expected) => {
    expect(checkVersionLatest(current, target)).toBe(expected);
  });
});
