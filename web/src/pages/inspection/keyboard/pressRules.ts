/** The keyboard test's press rules: pure functions over the press states of the key codes. */
import { InspectionAbilityCode, OSType } from '../../../types/enums';
import type { InspectionAbilityItem } from '../../../features/inspection/types';

/** Untested keys have no entry. */
export interface KeyActiveData {
  count: 1 | 2;
  highlight: boolean;
}

export type KeyStates = Readonly<Record<string, KeyActiveData>>;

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
  states: KeyStates;
  /** Start the 2000 ms timer whose end makes the key untested again. */
  startExpiry: boolean;
}

/** A key-down (not a repeat) of `code`; the caller has cancelled the key's pending timer. */
export function pressKey(states: KeyStates, code: string): PressOutcome {
  const current = states[code];
  if (!current) return { states: { ...states, [code]: { count: 1, highlight: false } }, startExpiry: true };
  if (current.count === 1) return { states: { ...states, [code]: { count: 2, highlight: false } }, startExpiry: false };
  return { states: { ...states, [code]: { count: 2, highlight: true } }, startExpiry: false };
}

/** Whether a key-up of `code` starts the timer that clears its highlight. */
export function releaseStartsUnhighlight(states: KeyStates, code: string): boolean {
  return states[code]?.highlight === true;
}

/** The first press was not followed in time: the key is untested again. */
export function expireKey(states: KeyStates, code: string): KeyStates {
  if (!(code in states)) return states;
  const next = { ...states };
  delete next[code];
  return next;
}

export function clearHighlight(states: KeyStates, code: string): KeyStates {
  const current = states[code];
  if (!current?.highlight) return states;
  return { ...states, [code]: { ...current, highlight: false } };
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
