/**
 * The model of the laptop under inspection: its facts as read from the probes, the product
 * it was matched to, the items that apply and their results. Every fact carries
 * `inspectionDt`, the time its reply arrived (ms since 1970); a failed probe leaves a fact
 * with only that time.
 */
import type { Env, InspectionAbilityCode, InspectionItemResult } from '../../types/enums';
import type { AppInfo } from '../../types/global';
import type { MatchedProduct } from '../../types/server';
import type { ItemState } from './model/itemState';
import type { BuiltReportPayload } from './payload/types';

export interface Timed {
  inspectionDt?: number;
}

export interface DeviceFact extends Timed {
  brand?: string;
  model?: string;
  serialNumber?: string;
  isOriginSNException?: boolean;
}

export interface OsFact extends Timed {
  OSVersion?: string;
}

export interface CpuFact extends Timed {
  name?: string;
  speed?: string;
  logicCores?: number;
  threadCount?: number;
  gpuCores?: number;
  speedStr?: string;
  transformedName?: string;
}

export interface MemoryModule {
  name?: string;
  manufacturer?: string;
  size?: number;
  memoryType?: string;
  speed?: number;
  speedStr?: string;
  sizeStr?: string;
}

export interface MemoryFact extends Timed {
  list?: MemoryModule[];
  totalSize?: number;
  totalSizeStr?: string;
}

export interface Disk {
  name?: string;
  serialNumber?: string;
  size?: number;
  smart?: boolean;
  diskType?: number;
  powerHours?: number;
  health?: number;
  sizeStr?: string;
  isThirdParty?: boolean;
  /** Windows details, carried through to the report as they came. */
  windows?: Record<string, unknown>;
}

export interface DisksFact extends Timed {
  list?: Disk[];
}

export interface GraphicsCard {
  cardType?: number;
  name?: string;
  size?: number;
  health?: number;
  matched?: boolean;
  brand?: string;
  sizeStr?: string;
  windows?: Record<string, unknown>;
}

export interface GraphicsFact extends Timed {
  list?: GraphicsCard[];
}

export interface MonitorFact extends Timed {
  name?: string;
  size?: string;
  resolution?: string;
  colour?: string;
  horizontalDisplaySize?: number;
  verticalDisplaySize?: number;
  srgbColorGamut?: string;
}

export interface SdCardFact extends Timed {
  removed?: boolean;
}

export interface BatteryFact extends Timed {
  capacity?: number;
  chargeCapacity?: number;
  name?: string;
  volta?: number;
  serialNumber?: string;
  enterCharge?: number;
  isCharging?: boolean;
  cycleCount?: string;
  loss?: number;
  health?: number;
  lossLevel?: string;
  windows?: Record<string, unknown>;
  /** When `isCharging` was last read on its own (refresh, report); absent until then. */
  chargingDt?: number;
}

export interface WirelessFact extends Timed {
  name?: string;
  manufacturer?: string;
}

/** The reply's values of the ownership locks; anything else reads as unknown. */
export type ActivationLockValue = 'enabled' | 'disabled' | 'unknown';
export type EnrollmentValue = 'yes' | 'no' | 'unknown';

export interface LockStatusFact extends Timed {
  activationLock?: ActivationLockValue;
  mdmEnrollment?: EnrollmentValue;
  depEnrollment?: EnrollmentValue;
}

export interface MacAddressFact extends Timed {
  value?: string;
}

export type SupportMap = Partial<Record<InspectionAbilityCode, boolean>>;
export type AutoResultMap = Partial<Record<InspectionAbilityCode, InspectionItemResult>>;

export interface ManualInspectionResult {
  result: InspectionItemResult;
  inspectionDt: number;
  screenShotUrl?: string;
  micSoundFileUrl?: string;
  /** The files behind the URLs, relative to the resource folder (kept in the journal). */
  screenShotPath?: string;
  micSoundFilePath?: string;
}

export type ManualResultMap = Partial<Record<InspectionAbilityCode, ManualInspectionResult>>;

/** One row of the item list. */
export interface InspectionAbilityItem {
  code: InspectionAbilityCode;
  name: string;
  isAuto: boolean;
  isOpen: boolean;
  result: InspectionItemResult;
}

export interface InspectionCount {
  needManualTotal: number;
  manualInspected: number;
  needAutoTotal: number;
  autoInspected: number;
}

/** The whole state of one main window's model; facts are absent until their reply arrives. */
export interface LaptopInspectionInfo {
  macAddress?: MacAddressFact;
  device?: DeviceFact;
  os?: OsFact;
  cpu?: CpuFact;
  memory?: MemoryFact;
  disks?: DisksFact;
  graphics?: GraphicsFact;
  monitor?: MonitorFact;
  sdCard?: SdCardFact;
  battery?: BatteryFact;
  wifi?: WirelessFact;
  bluetooth?: WirelessFact;
  lockStatus?: LockStatusFact;
  supportMap?: SupportMap;
  autoResults?: AutoResultMap;
  autoInspectionDt?: number;
  matchedProductList: MatchedProduct[];
  selectedProduct?: MatchedProduct;
  inspectionCodes?: InspectionAbilityCode[];
  isInspectionCodesFromApi: boolean;
  manualInspectionOpen: Partial<Record<InspectionAbilityCode, boolean>>;
  manualInspectionResults: ManualResultMap;
  graphicsCardMatchCompleted: boolean;
}

export type LineColour = 'success' | 'warning' | 'error' | 'plain';

export interface DisplayTag {
  text: string;
  colour: LineColour;
}

/** One text of a display line (a line may hold several, e.g. one per disk). */
export interface DisplayText {
  text: string;
  colour: LineColour;
  /** A trailing part in its own colour, e.g. "（第三方硬盘）". */
  suffix?: DisplayTag;
  tags: DisplayTag[];
}

export type DisplayLink = 'editSN' | 'refreshSDCard' | 'refreshCharging';

/** One labelled line of the system-information panel. */
export interface DisplayLine {
  label: string;
  texts: DisplayText[];
  /** The link shown after the content in the main window (never in the read-only copy). */
  link?: DisplayLink;
  /** Which of the two cards the line belongs to. */
  card: 1 | 2;
}

/** What the main window's hook offers to the screens. */
export interface LaptopInspectionModel {
  info: LaptopInspectionInfo;
  inspectionItems?: InspectionAbilityItem[];
  inspectionCount: InspectionCount;
  setSelectedProduct: (product: MatchedProduct) => void;
  onChangeSN: (serialNumber: string) => void;
  /** `showProductDialog` is given the offered products (the last is `NO_PRODUCT`). */
  getMappingProduct: (callbacks: {
    showProductDialog: (offered: MatchedProduct[]) => void;
    showMatchingError: (message?: string) => void;
  }) => Promise<void>;
  matchGraphicsCards: () => Promise<void>;
  getSDCardInfo: () => Promise<boolean | undefined>;
  getBatteryCharging: () => Promise<boolean | undefined>;
  onChangeAbilityItemOpen: (code: InspectionAbilityCode, open: boolean) => void;
  /** `merge` keeps results of other codes; without it the map is replaced (a new series). */
  setManualInspectionResults: (results: ManualResultMap, merge: boolean) => void;
  /**
   * The report payload of the current state (the battery is read once more for its charge).
   * Nothing while the automatic checks are unfinished: then the toast "自动检测未完成，请稍后再试"
   * has been shown. `incomplete` when some facts had not been read yet. With `items`, the rows
   * are those of that item state (as the inspector confirmed them), the facts the latest.
   */
  transformCreateReportParams: (env: Env, appInfo?: AppInfo, items?: ItemState) => Promise<BuiltReportPayload | undefined>;
}
