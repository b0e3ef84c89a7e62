import { lockStatusTexts } from '../../../features/inspection';
import type { LaptopInspectionInfo } from '../../../features/inspection/types';
import type { LabelValue } from '../../../types/server';
import { FEEDBACK_CARD_LABELS } from '../texts';

/** The two lock texts on one line; nothing before the reading. */
function lockStatusValue(info: LaptopInspectionInfo): string | undefined {
  return info.lockStatus ? lockStatusTexts(info.lockStatus).map((lock) => lock.text).join('，') : undefined;
}

/** The six lines of a feedback card, from the model, the inspector's text and the screenshot URL. */
export function feedbackCardContent(info: LaptopInspectionInfo, text: string, screenshotUrl: string): LabelValue[] {
  return [
    { label: FEEDBACK_CARD_LABELS.model, value: info.device?.model },
    { label: FEEDBACK_CARD_LABELS.product, value: info.selectedProduct?.productName },
    { label: FEEDBACK_CARD_LABELS.serial, value: info.device?.serialNumber },
    { label: FEEDBACK_CARD_LABELS.lockStatus, value: lockStatusValue(info) },
    { label: FEEDBACK_CARD_LABELS.text, value: text },
    { label: FEEDBACK_CARD_LABELS.screen, value: `[截图图片](${screenshotUrl})` },
  ];
}
