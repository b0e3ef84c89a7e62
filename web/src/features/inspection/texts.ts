/** Texts and log prefixes of the inspection model. */
export const AUTO_INSPECTION_UNFINISHED = '自动检测未完成，请稍后再试';

export const LOG_PREFIX = 'useLaptopInspectionInfo';
