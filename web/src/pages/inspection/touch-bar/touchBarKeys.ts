/** The function keys a Touch Bar shows: the test waits until each has been pressed. */
export const KEYBOARD_KEYS: readonly string[] = Array.from({ length: 12 }, (_, i) => `F${i + 1}`);

export function isTouchBarKey(code: string): boolean {
  return KEYBOARD_KEYS.includes(code);
}

/** Every one of the twelve keys is among the codes pressed. */
export function allTouchBarKeysSeen(keyCodes: readonly string[]): boolean {
  return new Set(keyCodes.filter(isTouchBarKey)).size === KEYBOARD_KEYS.length;
}
