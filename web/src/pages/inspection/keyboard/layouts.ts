/**
 * The keyboard pictures: rows of keys drawn top to bottom and left to right. A label's
 * upper and lower lines are joined by a line break; an empty upper line leaves the symbol below.
 */

export type KeyShapeClass =
  | 'flex'
  | 'wide'
  | 'wide-medium'
  | 'wide-small'
  | 'wide-5'
  | 'mini-height'
  | 'double-height'
  | 'opacity'
  | 'text-left'
  | 'text-right';

export interface KeyboardKeyItem {
  /** The key code the platform reports for the physical key; empty for a blank or placeholder. */
  code: string;
  label: string;
  classes?: KeyShapeClass[];
}

export type KeyboardLayout = KeyboardKeyItem[][];

/** Stands in the macOS layout for the arrow cluster. */
export const MAC_ARROW_AREA_CODE = 'MAC_ARROW_AREA';

const key = (code: string, label: string, ...classes: KeyShapeClass[]): KeyboardKeyItem =>
  classes.length > 0 ? { code, label, classes } : { code, label };
const blank = (...classes: KeyShapeClass[]): KeyboardKeyItem => key('', '', ...classes);
const placeholder = (...classes: KeyShapeClass[]): KeyboardKeyItem => blank('opacity', ...classes);
const fKeys = Array.from({ length: 12 }, (_, i) => key(`F${i + 1}`, `F${i + 1}`, 'flex', 'mini-height'));

const digitRow = (backspace: KeyboardKeyItem): KeyboardKeyItem[] => [
  key('Backquote', '~\n`'),
  key('Digit1', '!\n1'),
  key('Digit2', '@\n2'),
  key('Digit3', '#\n3'),
  key('Digit4', '$\n4'),
  key('Digit5', '%\n5'),
  key('Digit6', '^\n6'),
  key('Digit7', '&\n7'),
  key('Digit8', '*\n8'),
  key('Digit9', '(\n9'),
  key('Digit0', ')\n0'),
  key('Minus', '_\n-'),
  key('Equal', '+\n='),
  backspace,
];

const qwertyRow = (tab: KeyboardKeyItem): KeyboardKeyItem[] => [
  tab,
  ...'QWERTYUIOP'.split('').map((letter) => key(`Key${letter}`, letter)),
  key('BracketLeft', '{\n['),
  key('BracketRight', '}\n]'),
  key('Backslash', '|\n\\'),
];

const homeRow: KeyboardKeyItem[] = [
  key('CapsLock', '\nCaps', 'wide', 'text-left'),
  ...'ASDFGHJKL'.split('').map((letter) => key(`Key${letter}`, letter)),
  key('Semicolon', ':\n;'),
  key('Quote', '"\n\''),
  key('Enter', '\n↩', 'wide', 'text-right'),
];

const shiftRow = (left: KeyboardKeyItem, right: KeyboardKeyItem): KeyboardKeyItem[] => [
  left,
  ...'ZXCVBNM'.split('').map((letter) => key(`Key${letter}`, letter)),
  key('Comma', '<\n,'),
  key('Period', '>\n.'),
  key('Slash', '?\n/'),
  right,
];

export const KeyLayoutMacUS: KeyboardLayout = [
  [key('Escape', 'Esc', 'flex', 'mini-height'), ...fKeys, blank('flex', 'mini-height')],
  digitRow(key('Backspace', '\n⌫', 'wide-medium', 'text-right')),
  qwertyRow(key('Tab', '\n⇥', 'wide-medium', 'text-left')),
  homeRow,
  shiftRow(key('ShiftLeft', '\n⇧', 'wide', 'text-left'), key('ShiftRight', '\n⇧', 'wide', 'text-right')),
  [
    blank(),
    key('ControlLeft', '⌃\ncontrol', 'flex', 'text-right'),
    key('AltLeft', '⌥\noption', 'flex', 'text-right'),
    key('MetaLeft', '⌘\ncommand', 'wide-small', 'text-right'),
    key('Space', 'Space', 'wide-5'),
    key('MetaRight', '⌘\ncommand', 'wide-small', 'text-left'),
    key('AltRight', '⌥\noption', 'flex', 'text-left'),
    key(MAC_ARROW_AREA_CODE, ''),
  ],
];

/** The arrow cluster: two half-height rows of three keys, weight 1 each. */
export const KeyLayoutMacArrow: KeyboardLayout = [
  [placeholder('flex'), key('ArrowUp', '↑', 'flex'), placeholder('flex')],
  [key('ArrowLeft', '←', 'flex'), key('ArrowDown', '↓', 'flex'), key('ArrowRight', '→', 'flex')],
];

export const KeyLayoutWin: KeyboardLayout = [
  [key('Escape', 'Esc', 'flex', 'mini-height'), ...fKeys],
  digitRow(key('Backspace', '\nBack', 'wide-medium', 'text-right')),
  qwertyRow(key('Tab', '\nTab', 'wide-medium', 'text-left')),
  homeRow,
  shiftRow(key('ShiftLeft', '\nShift', 'wide', 'text-left'), key('ShiftRight', '\nShift', 'wide', 'text-right')),
  [
    key('ControlLeft', 'Ctrl', 'wide-small'),
    key('MetaLeft', 'Win', 'wide-small'),
    key('AltLeft', 'Alt', 'wide-small'),
    key('Space', 'Space', 'wide-5'),
    key('AltRight', 'Alt', 'wide-small'),
    key('ContextMenu', 'Menu', 'wide-small'),
    key('ControlRight', 'Ctrl', 'wide-small'),
  ],
];

export const KeyLayoutFunction: KeyboardLayout = [
  [key('PrintScreen', ''), key('ScrollLock', ''), key('Pause', '')],
  [key('Insert', 'Ins'), key('Home', 'Home'), key('PageUp', 'PgUp')],
  [key('Delete', 'Del'), key('End', 'End'), key('PageDown', 'PgDn')],
  [placeholder(), key('ArrowUp', '↑'), placeholder()],
  [key('ArrowLeft', '←'), key('ArrowDown', '↓'), key('ArrowRight', '→')],
];

export const KeyLayoutNumeric: KeyboardLayout = [
  [key('NumLock', 'NumLk'), key('NumpadDivide', '/'), key('NumpadMultiply', '*'), key('NumpadSubtract', '-')],
  [key('Numpad7', '7\nHome'), key('Numpad8', '8\n↑'), key('Numpad9', '9\nPgUp'), placeholder()],
  [key('Numpad4', '4\n←'), key('Numpad5', '5'), key('Numpad6', '6\n→'), key('NumpadAdd', '+', 'double-height')],
  [key('Numpad1', '1\nEnd'), key('Numpad2', '2\n↓'), key('Numpad3', '3\nPgDn'), placeholder()],
  [key('Numpad0', '0\nIns', 'flex'), key('NumpadDecimal', '.\nDel'), key('NumpadEnter', 'Enter', 'double-height')],
];

/** Every code a layout holds (the arrow cluster included for macOS). */
export function layoutCodes(layout: KeyboardLayout): string[] {
  return layout.flat().flatMap((item) => {
    if (item.code === MAC_ARROW_AREA_CODE) return layoutCodes(KeyLayoutMacArrow);
    return item.code ? [item.code] : [];
  });
}
