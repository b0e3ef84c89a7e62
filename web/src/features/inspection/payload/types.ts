/** The report payload posted to `createReport`. Absent values are left out; nothing is null. */
import type { MatchedProduct } from '../../../types/server';

/** How a property was inspected; laptops use `Automatic` and `ByHand`. */
export enum InspectionType {
  Undetermined = 0,
  Automatic = 1,
  ByHand = 2,
  HalfAutomatic = 3,
}

export const IMAGE_RESOURCE_TYPE = 1;

export type ReportResource = {
  resourceUrl: string;
  resourceType: number;
  description?: string;
};

export type ReportCodeItem = {
  type: InspectionType;
  appPricePropertyCode: string;
  appPricePropertyValue: string;
  inspectionDt: number;
  resources?: ReportResource[];
};

/** One group of facts: member name to text or number. */
export type ReportGroup = Record<string, string | number>;

export type AppTestReportWindows = {
  battery?: Record<string, unknown>;
  graphicsCard?: Record<string, unknown>;
  diskDrive?: Array<Record<string, unknown>>;
};

/**
 * The free-form test report, in member order. Besides the named members it carries one
 * member per open item (its code, holding the result text) and `LaptopMicSoundFileUrl`.
 */
export type AppTestReport = {
  windows: AppTestReportWindows;
  OSVersion?: string;
  appVersion?: string;
  matchedProductList: MatchedProduct[];
  sn?: string;
  macAddress?: string;
  DeviceInfo: ReportGroup;
  LaptopDeviceinfo_MotherBoard: ReportGroup;
  LaptopDeviceinfo_CPU: ReportGroup;
  LaptopDeviceinfo_Monitor: ReportGroup;
  LaptopDeviceinfo_WiFi: ReportGroup;
  LaptopDeviceinfo_Bluetooth: ReportGroup;
  LaptopDeviceinfo_Battery: ReportGroup;
  LaptopDeviceinfo_Memory?: ReportGroup;
  LaptopDeviceinfo_GraphicsCard?: ReportGroup;
  LaptopDeviceinfo_DiskDriveSSD?: ReportGroup;
  LaptopDeviceinfo_DiskDriveHDD?: ReportGroup;
  [itemOrUrl: string]: unknown;
};

export type CreateReportParams = {
  categoryId: number;
  employeeNo: string;
  sn?: string;
  productId?: number;
  codes: ReportCodeItem[];
  appTestReport: AppTestReport;
  resources?: ReportResource[];
};

/** A built payload and whether every fact had been read when it was built. */
export type BuiltReportPayload = {
  params: CreateReportParams;
  incomplete: boolean;
};
