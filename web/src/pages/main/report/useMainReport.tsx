import { useMemo, useRef, type ReactNode } from 'react';
import { useGlobalContext } from '../../../context/GlobalContext';
import {
  buildDisplayLines,
  checkSNException,
  reportQrText,
  type DisplayLine,
  type InspectionAbilityItem,
  type LaptopInspectionModel,
} from '../../../features/inspection';
import { useReportSubmission } from '../../../features/report/useReportSubmission';
import { ReportView } from './ReportView';

export interface MainReportOptions {
  model: LaptopInspectionModel;
  /** The product bar's title. */
  productName: string;
  /** The information panel in its read-only form, for these lines. */
  renderPanel: (lines: DisplayLine[]) => ReactNode;
  /** An item's icon, coloured when open and grey when closed. */
  renderIcon: (item: InspectionAbilityItem) => ReactNode;
  /** The charging tip above the charging line. */
  showChargingTip: () => void;
  /** The main window's feedback sender. */
  sendFeedback: (text: string, sendBySystem: boolean) => Promise<unknown>;
  /** `isReportCreated` of the main window. */
  onReportCreated: () => void;
}

export interface MainReport {
  /** The handler of "生成质检APP报告". */
  onClickCreateReport: () => void;
  /** For "重新检测": the report-time charging tip may show again. */
  onNewSeries: () => void;
  /** The report image and the report's dialogs, to render anywhere in the main window. */
  view: ReactNode;
}

/** The report flow of the main window, on its model. */
export function useMainReport({
  model,
  productName,
  renderPanel,
  renderIcon,
  showChargingTip,
  sendFeedback,
  onReportCreated,
}: MainReportOptions): MainReport {
  const global = useGlobalContext();
  const imageRef = useRef<HTMLDivElement>(null);
  const { info } = model;
  const submission = useReportSubmission({
    serialNumber: info.device?.serialNumber,
    getBatteryCharging: model.getBatteryCharging,
    getSDCardInfo: model.getSDCardInfo,
    onChangeSN: model.onChangeSN,
    checkSNException,
    buildPayload: () => model.transformCreateReportParams(global.env, global.appInfo),
    showChargingTip,
    sendFeedback,
    onReportCreated,
    reportImageRef: imageRef,
  });
  const lines = useMemo(() => buildDisplayLines(info, global.osType, { readOnly: true }), [info, global.osType]);
  const view = (
    <ReportView
      submission={submission}
      serialNumber={info.device?.serialNumber}
      qrText={reportQrText}
      imageRef={imageRef}
      image={{
        productName,
        appVersion: global.appInfo?.appVersion,
        panel: renderPanel(lines),
        items: model.inspectionItems ?? [],
        renderIcon,
        now: new Date(),
      }}
    />
  );
  return { onClickCreateReport: submission.onClickCreateReport, onNewSeries: submission.onNewSeries, view };
}
