import { forwardRef } from 'react';
import type { DisplayLine, InspectionAbilityItem } from '../../../features/inspection/types';
import { reportQrText } from '../../../features/inspection';
import type { ReportSubmission } from '../../../features/report/useReportSubmission';
import { ExceptionDialog } from '../report/ExceptionDialog';
import { ReportCodeDialog } from '../report/ReportCodeDialog';
import { ReportImage } from '../report/ReportImage';
import { InfoPanel } from './InfoPanel';
import { ItemIcon } from './ItemIcon';

export interface MainReportProps {
  report: ReportSubmission;
  productName: string;
  appVersion?: string;
  serialNumber?: string;
  /** The panel's lines in their read-only form (masked serial, no links). */
  readOnlyLines: DisplayLine[];
  items: InspectionAbilityItem[];
}

/** The report's pieces in the main window: the off-screen report image and the two report dialogs. */
export const MainReport = forwardRef<HTMLDivElement, MainReportProps>(function MainReport(
  { report, productName, appVersion, serialNumber, readOnlyLines, items },
  imageRef,
) {
  const { state } = report;
  return (
    <>
      <ReportImage
        ref={imageRef}
        productName={productName}
        appVersion={appVersion}
        panel={<InfoPanel lines={readOnlyLines} readOnly />}
        items={items}
        renderIcon={(item) => <ItemIcon code={item.code} open={item.isOpen} />}
        now={new Date()}
      />
      <ExceptionDialog
        exception={state.exception}
        serialNumber={serialNumber}
        inputEmpty={state.inputEmpty}
        onConfirm={report.onExceptionConfirm}
        onInputFocus={report.onExceptionInputFocus}
        onClose={report.onExceptionClose}
      />
      <ReportCodeDialog
        reportNo={state.reportNo}
        qrText={state.reportNo ? reportQrText(state.reportNo) : undefined}
        onClose={report.onCodeDialogClose}
      />
    </>
  );
});
