import { useCallback, useRef, type RefObject } from 'react';
import type { LaptopInspectionInfo } from '../../../features/inspection/types';
import type { FeedbackCardData, UploadLogExtraData } from '../../../types/server';
import { saveSnapshot } from '../../../utils/snapshot';
import { upload } from '../../../utils/upload';
import { feedbackCardContent } from '../utils/feedbackCard';

export type SendLog = (logData?: UploadLogExtraData, cardData?: FeedbackCardData) => Promise<boolean>;

/**
 * Sends feedback: a snapshot of the page area (dialogs and masks live outside it), its
 * upload, then the log record and the card with its lines.
 */
export function useFeedback(pageArea: RefObject<HTMLElement>, info: LaptopInspectionInfo, sendLog: SendLog) {
  const latest = useRef(info);
  latest.current = info;
  return useCallback(
    async (text: string, sendBySystem = false): Promise<boolean> => {
      const snapshotPath = await saveSnapshot(pageArea.current);
      const screenshotUrl = snapshotPath ? upload(snapshotPath) : '';
      const current = latest.current;
      return sendLog(
        { sn: current.device?.serialNumber },
        { sendBySystem, content: feedbackCardContent(current, text, screenshotUrl) },
      );
    },
    [pageArea, sendLog],
  );
}
