import type { RefObject } from 'react';
import type { ReportSubmission } from '../../../features/report/useReportSubmission';
import { ExceptionDialog } from './ExceptionDialog';
import { ReportCodeDialog } from './ReportCodeDialog';
import { ReportImage, type ReportImageProps } from './ReportImage';

export interface ReportViewProps {
  submission: ReportSubmission;
  serialNumber?: string;
  /** The QR code's text of a report number. */
  qrText: (reportNo: string) => string;
  imageRef: RefObject<HTMLDivElement>;
  image: ReportImageProps;
}

/** What the report flow draws in the main window: the report image, the exception and report-code dialogs. */
export function ReportView({ submission, serialNumber, qrText, imageRef, image }: ReportViewProps) {
  const { state } = submission;
  return (
    <>
      <ReportImage ref={imageRef} {...image} />
      <ExceptionDialog
        exception={state.phase === 'exception' || state.phase === 'rechecking' ? state.exception : undefined}
        serialNumber={serialNumber}
        inputEmpty={state.inputEmpty}
        onConfirm={submission.onExceptionConfirm}
        onInputFocus={submission.onExceptionInputFocus}
        onClose={submission.onExceptionClose}
      />
      <ReportCodeDialog
        reportNo={state.reportNo}
        qrText={state.reportNo === undefined ? undefined : qrText(state.reportNo)}
        onClose={submission.onCodeDialogClose}
      />
    </>
  );
}
