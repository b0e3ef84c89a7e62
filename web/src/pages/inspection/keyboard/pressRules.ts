/** The keyboard test's press rules: pure functions over the press states of the key codes. */
import { InspectionAbilityCode, OSType } from '../../../types/enums';
import type { InspectionAbilityItem } from '../../../features/inspection/types';

/** Untested keys have no entry. */
export interface KeyActiveData {
  count: 1 | 2;
  highlight: boolean;
}

/** A first press falls back to untested unless the second comes within this time. */
export const SECOND_PRESS_WINDOW_MS = 2000;
/** A tested key stays red this long after its release. */
export const HIGHLIGHT_AFTER_RELEASE_MS = 100;

/** The platform's names of the command keys on X (`OSLeft`/`OSRight`) are the keys `MetaLeft`/`MetaRight`. */
const CODE_ALIASES: Readonly<Record<string, string>> = { OSLeft: 'MetaLeft', OSRight: 'MetaRight' };

export function normalizeKeyCode(code: string): string {
  return CODE_ALIASES[code] ?? code;
}

export interface PressOutcome {
  next: KeyActiveData;
  /** Start the 2000 ms timer whose end makes the key untested again. */
  startExpiry: boolean;
}

/** A key-down (not a repeat) of a key in press state `current`; the caller has cancelled its pending timer. */
export function pressKey(current: KeyActiveData | undefined): PressOutcome {
  if (!current) return { next: { count: 1, highlight: false }, startExpiry: true };
  if (current.count === 1) return { next: { count: 2, highlight: false }, startExpiry: false };
  return { next: { count: 2, highlight: true }, startExpiry: false };
}

/** Whether a key-up of a key in press state `current` starts the timer that clears its highlight. */
export function releaseStartsUnhighlight(current: KeyActiveData | undefined): boolean {
  return current?.highlight === true;
}

export function clearHighlight(current: KeyActiveData): KeyActiveData {
  return current.highlight ? { ...current, highlight: false } : current;
}

const FUNCTION_KEYS = Array.from({ length: 12 }, (_, i) => `F${i + 1}`);

/** F1 to F12 are drawn blank on a Mac whose item list holds a Touch Bar item (switched on or not). */
export function hiddenKeyCodes(osType: OSType | undefined, items: InspectionAbilityItem[] | null | undefined): ReadonlySet<string> {
  const hasTouchBar = items?.some((item) => item.code === InspectionAbilityCode.LaptopTouchBar) ?? false;
  return new Set(osType === OSType.Mac && hasTouchBar ? FUNCTION_KEYS : []);
}

export type KeyFill = 'untested' | 'once' | 'tested' | 'highlight';

export function keyFill(state: KeyActiveData | undefined): KeyFill {
  if (!state) return 'untested';
  if (state.highlight) return 'highlight';
  return state.count === 2 ? 'tested' : 'once';
}
