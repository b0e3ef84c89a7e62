import { describe, expect, it } from 'vitest';
import { SPEAKER_DIGITS, digitClipPath, isDigitMatch, normaliseDigitInput, pickDigit } from './digits';
import { formatPlayerTime, playerProgress, playerTotal } from './playerTime';

describe('digits', () => {
  it('never chooses 7 and reaches all nine digits across the random range', () => {
    const chosen = Array.from({ length: 90 }, (_, i) => pickDigit(() => i / 90));
    expect(new Set(chosen)).toEqual(new Set(SPEAKER_DIGITS));
    expect(chosen).not.toContain('7');
    expect(pickDigit(() => 0.9999999999)).toBe('9');
  });

  it('names the clip of each channel', () => {
    expect(digitClipPath('3', 'left')).toBe('/audio/left/3_left.mp3');
    expect(digitClipPath('8', 'right')).toBe('/audio/right/8_right.mp3');
  });

  it.each([
    [' 5 ', '5', true],
    ['5', '5', true],
    ['6', '5', false],
    ['', '5', false],
    ['   ', '5', false],
    ['55', '5', false],
  ])('typed %j against %s matches: %s', (typed, digit, match) => {
    expect(isDigitMatch(normaliseDigitInput(typed), digit)).toBe(match);
  });
});

describe('player time', () => {
  it.each([
    [undefined, '00:00'],
    [0, '00:00'],
    [Number.NaN, '00:00'],
    [0.2, '00:01'],
    [59.01, '01:00'],
    [101, '01:41'],
    [6000, '100:00'],
  ])('%s s shows %s', (seconds, text) => {
    expect(formatPlayerTime(seconds)).toBe(text);
  });

  it('falls back to the record time when the duration is unbounded or unknown', () => {
    expect(playerTotal(Infinity, 12)).toBe(12);
    expect(playerTotal(Number.NaN, 12)).toBe(12);
    expect(playerTotal(101.2, 12)).toBe(101.2);
  });

  it.each([
    [5, 10, 0.5],
    [12, 10, 1],
    [5, 0, 0],
    [0, 10, 0],
  ])('progress of %s of %s is %s', (current, total, progress) => {
    expect(playerProgress(current, total)).toBe(progress);
  });
});
