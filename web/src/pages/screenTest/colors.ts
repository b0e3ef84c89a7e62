/** The screen colour test's colours, in order. */

export interface ScreenColor {
  name: string;
  fill: string;
  textColor: string;
}

export const Colors: readonly ScreenColor[] = [
  { name: '纯红色', fill: '#FF0000', textColor: '#FFFFFF' },
  { name: '纯绿色', fill: '#00FF00', textColor: '#333333' },
  { name: '纯白色', fill: '#FFFFFF', textColor: '#333333' },
  { name: '纯黑色', fill: '#000000', textColor: '#FFFFFF' },
];

/** The colour after a click on the colour area: the last is followed by the first. */
export function nextColorIndex(index: number): number {
  return (index + 1) % Colors.length;
}

/** How long the controls stay after the last pointer movement. */
export const CONTROLS_VISIBLE_MS = 1000;
