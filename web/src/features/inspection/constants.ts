/** The fixed tables of the inspection model: items, key maps, enumeration texts, brands, units. */
import { InspectionAbilityCode as Code, OSType } from '../../types/enums';
import type { MatchedProduct } from '../../types/server';

/** Items whose results come from `auto_inspection`. */
export const AUTO_INSPECTION_ABILITY_CODES: readonly Code[] = [Code.LaptopWifi, Code.LaptopBlueTooth, Code.LaptopFingerprint];

/** Every item, in display order. */
export const INSPECTION_ABILITY_CODES_ALL: readonly Code[] = [
  Code.LaptopWifi,
  Code.LaptopBlueTooth,
  Code.LaptopKeyboard,
  Code.LaptopTouchScreen,
  Code.LaptopTouchPanel,
  Code.LaptopLoudSpeaker,
  Code.LaptopMic,
  Code.LaptopCamera,
  Code.LaptopFingerprint,
  Code.LaptopUsbInterface,
  Code.LaptopTouchBar,
];

/** Members of the back end's feature and check records mapped to item codes; others are dropped. */
export const InspectionAbilityInvokeKeyCodeMap: Readonly<Record<string, Code>> = {
  wifi: Code.LaptopWifi,
  bluetooth: Code.LaptopBlueTooth,
  keyboard: Code.LaptopKeyboard,
  touchScreen: Code.LaptopTouchScreen,
  touchPanel: Code.LaptopTouchPanel,
  loudSpeaker: Code.LaptopLoudSpeaker,
  mic: Code.LaptopMic,
  camera: Code.LaptopCamera,
  fingerprint: Code.LaptopFingerprint,
  usbInterface: Code.LaptopUsbInterface,
  touchBar: Code.LaptopTouchBar,
};

export enum Health {
  Unknown = -1,
  Damaged = 0,
  Healthy = 1,
  Warning = 2,
  JudgeByHand = 3,
}

export enum DiskType {
  Unknown = -1,
  HDD = 0,
  SSD = 1,
  SCM = 2,
}

export enum GraphicsCardType {
  Unknown = -1,
  Integrated = 0,
  Discrete = 1,
}

export const HealthDesc: Readonly<Record<number, string>> = {
  [Health.Unknown]: '未知',
  [Health.Damaged]: '损坏',
  [Health.Healthy]: '健康',
  [Health.Warning]: '警告',
  [Health.JudgeByHand]: '人工判断',
};

export const DiskTypeDesc: Readonly<Record<number, string>> = {
  [DiskType.Unknown]: '未知',
  [DiskType.HDD]: '机械硬盘',
  [DiskType.SSD]: '固态硬盘',
  [DiskType.SCM]: '混合硬盘',
};

export const GraphicsCardTypeDesc: Readonly<Record<number, string>> = {
  [GraphicsCardType.Unknown]: '未知',
  [GraphicsCardType.Integrated]: '集成显卡',
  [GraphicsCardType.Discrete]: '独立显卡',
};

/** Brands a graphics card's name may begin with, in the order they are tried. */
export const GRAPHICS_CARD_BRANDS: readonly string[] = ['nvidia', 'amd', 'intel', 'qualcomm'];

export const BatteryCapacityUnit: Readonly<Record<OSType, string>> = {
  [OSType.Mac]: 'mAh',
  [OSType.Windows]: 'mWh',
};

/** The report category of laptops. */
export const LAPTOP_CATEGORY_ID = 5;

/** The entry for a machine that cannot be matched to a product. */
export const NO_PRODUCT: Readonly<MatchedProduct> = Object.freeze({
  productId: 0,
  productName: '无法确认此型号',
  categoryId: LAPTOP_CATEGORY_ID,
});
