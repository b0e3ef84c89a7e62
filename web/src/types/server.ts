import type { Env } from './enums';

/** The gateway's envelope, with `isSucceed` added by the client. */
export interface ServerResponse<T = unknown> {
  code?: number;
  resultMessage?: string;
  data?: T;
  isSucceed: boolean;
}

export interface RequestOption {
  url: string;
  method: 'GET' | 'POST';
  data?: Record<string, unknown>;
  params?: Record<string, string>;
  passThroughAllCode?: boolean;
  whiteListCodes?: number[];
  /** No toast at all (failures are still logged); for background work that the user never sees. */
  silent?: boolean;
}

export type Gateways = Record<Env, string>;

export interface Policy {
  accessKeyId?: string;
  callback?: string;
  dir?: string;
  expireDt?: string;
  host?: string;
  policy?: string;
  signature?: string;
}

export interface OSSCallbackBody {
  bucket: string;
  etag: string;
  fullUrl: string;
  imageInfoFormat: string;
  imageInfoHeight: number;
  imageInfoWidth: number;
  mimeType: string;
  object: string;
  size: number;
}

export interface MatchedProduct {
  categoryId: number;
  productId: number;
  productName: string;
}

export interface MappingModelData extends Partial<MatchedProduct> {
  chooseProductList?: MatchedProduct[];
  errorMessage?: string;
}

export interface MappingModelParams {
  DeviceInfo_Brand?: string;
  DeviceInfo_Model?: string;
  'LaptopDeviceinfo_CPU.Name'?: string;
  'LaptopDeviceinfo_CPU.Speed'?: string;
  'LaptopDeviceinfo_CPU.LogicCores'?: string;
}

export interface AppProperty {
  code: string;
  id: number;
  name: string;
}

export interface VersionalApp {
  appId: string;
  channelName: string;
  name: string;
  pkgSize: number;
  pkgUrl: string;
  platform: number;
  plistUrl: string;
  releasedDt: string;
  version: string;
}

export interface InspectionVersionInfo {
  printScreenAppCodes: string;
}

export interface LabelValue {
  label: string;
  value?: string;
}

export interface UploadLogExtraData {
  sn?: string;
  reportNo?: string;
  [name: string]: string | undefined;
}

export interface FeedbackCardData {
  sendBySystem?: boolean;
  content?: LabelValue[];
}

export interface FeiShuCardData {
  config: { wide_screen_mode: boolean; enable_forward: boolean };
  elements: Array<{ tag: 'div'; text: { tag: 'lark_md'; content: string } }>;
  header: { title: { tag: 'plain_text'; content: string } };
}

export interface FeiShuReply {
  code?: number;
  msg?: string;
  data?: unknown;
}
