/** The inspection model's public face for the screens. */
export type * from './types';
export * from './constants';
export { buildDisplayLines, type DisplayOptions } from './display/displayLines';
export { maskSerialNumber } from './display/maskSerial';
export { PanelLabel, PanelText } from './display/texts';
export { buildInspectionItems, countInspection, isAutoCode } from './model/rows';
export { takeItemState, withItemState, type ItemState } from './model/itemState';
export { checkSNException } from './model/serial';
export { isLockedToOwner, lockStatusTexts } from './model/lockStatus';
export { checkVersionLatest } from './model/version';
export { addUnit } from './model/values';
export { useLaptopInspectionInfo } from './useLaptopInspectionInfo';
export { InspectionModelProvider, InspectionModelValueProvider, useInspectionModel } from './InspectionModelContext';
export { AUTO_INSPECTION_UNFINISHED } from './texts';
export type * from './payload/types';
export { InspectionType, IMAGE_RESOURCE_TYPE } from './payload/types';
export { reportQrText } from './payload/qrText';
export { buildReportPayload } from './payload/buildReportPayload';
