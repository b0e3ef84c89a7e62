/** The report payload (`CreateReportParams`) from the model's state: the pure part of `transformCreateReportParams`. */
import type { OSType } from '../../../types/enums';
import { LAPTOP_CATEGORY_ID } from '../constants';
import { buildInspectionItems, countInspection } from '../model/rows';
import { compact } from '../model/values';
import type { InspectionCount, LaptopInspectionInfo } from '../types';
import { buildAppTestReport } from './appTestReport';
import { chooseGraphicsCard } from './graphicsChoice';
import { buildReportCodes } from './reportCodes';
import type { BuiltReportPayload, CreateReportParams } from './types';

export interface PayloadInputs {
  osType: OSType | undefined;
  employeeNo: string;
  appVersion?: string;
  reportCharge?: number;
  /** The time given to entries whose own time is absent. */
  now: number;
}

/** Every automatic row that is open has a result. */
export function autoChecksFinished(count: InspectionCount): boolean {
  return count.needAutoTotal === count.autoInspected;
}

/** Every first reading the report needs has returned and the graphics cards are classified. */
export function factsComplete(info: LaptopInspectionInfo): boolean {
  const facts = [info.device, info.cpu, info.memory, info.graphics, info.disks, info.monitor, info.wifi, info.bluetooth, info.battery];
  return facts.every((fact) => fact?.inspectionDt !== undefined) && info.graphicsCardMatchCompleted;
}

/**
 * Builds the payload; nothing while the item rows are still being worked out (a report
 * without them would count as done) or an open automatic row has no result.
 */
export function buildReportPayload(info: LaptopInspectionInfo, inputs: PayloadInputs): BuiltReportPayload | undefined {
  const rows = buildInspectionItems(info);
  if (!rows || !autoChecksFinished(countInspection(rows))) return undefined;
  const graphicsCard = chooseGraphicsCard(info.graphics?.list, inputs.osType);
  const appTestReport = buildAppTestReport({
    info,
    rows,
    osType: inputs.osType,
    appVersion: inputs.appVersion,
    reportCharge: inputs.reportCharge,
    graphicsCard,
  });
  const productId = info.selectedProduct?.productId;
  const params = compact<CreateReportParams>({
    categoryId: LAPTOP_CATEGORY_ID,
    employeeNo: inputs.employeeNo,
    sn: info.device?.serialNumber,
    productId: productId ? productId : undefined,
    codes: buildReportCodes(info, rows, appTestReport, inputs.now),
    appTestReport,
  });
  return { params, incomplete: !factsComplete(info) };
}
