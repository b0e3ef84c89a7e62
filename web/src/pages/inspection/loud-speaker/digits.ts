/** The digit clips of the channel steps: nine digits, 7 is never used. */

export const SPEAKER_DIGITS: readonly string[] = ['0', '1', '2', '3', '4', '5', '6', '8', '9'];

export type SpeakerChannel = 'left' | 'right';

/** One of the nine digits, uniformly; `random` returns a number in [0, 1). */
export function pickDigit(random: () => number = Math.random): string {
  const index = Math.min(SPEAKER_DIGITS.length - 1, Math.floor(random() * SPEAKER_DIGITS.length));
  return SPEAKER_DIGITS[index];
}

/** The clip that says the digit on the channel, e.g. "/audio/left/3_left.mp3". */
export function digitClipPath(digit: string, channel: SpeakerChannel): string {
  return `/audio/${channel}/${digit}_${channel}.mp3`;
}

/** The stored form of what the inspector typed: surrounding spaces removed. */
export function normaliseDigitInput(typed: string): string {
  return typed.trim();
}

/** True when the stored input is the digit played; an empty input never matches. */
export function isDigitMatch(stored: string, digit: string): boolean {
  return stored !== '' && stored === digit;
}
