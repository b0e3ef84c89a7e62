/** The inspection model's public face for the screens. */
export type * from './types';
export * from './constants';
export { buildDisplayLines, type DisplayOptions } from './display/displayLines';
export { maskSerialNumber } from './display/maskSerial';
export { PanelLabel, PanelText } from './display/texts';
export { buildInspectionItems, countInspection, isAutoCode } from './model/rows';
export { checkSNException } from './model/serial';
export { checkVersionLatest } from './model/version';
export { addUnit } from './model/values';
