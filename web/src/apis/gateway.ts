import { deployment } from '../config/deployment';
import { OSSUploadPrefix, OSType } from '../types/enums';
import type {
  AppProperty,
  FeiShuCardData,
  FeiShuReply,
  InspectionVersionInfo,
  MappingModelData,
  MappingModelParams,
  Policy,
  ServerResponse,
  VersionalApp,
} from '../types/server';
import { http } from '../utils/http';

/** The versioned-app ids of the station per operating system. */
export const VERSIONAL_APP_IDS: Readonly<Record<OSType, string>> = {
  [OSType.Mac]: 'daravadirer_ede',
  [OSType.Windows]: 'ravodedavad_edi',
};

/** The report payload; its members are built by the report submission. */
export type CreateReportParams = Record<string, unknown>;

export const createReport = (params: CreateReportParams) =>
  http.post<{ reportNo: string }>('/opt-app-service/create-report', params);

export const frontendLog = (data: { content: string; type: string }) =>
  http.post<unknown>('/opt-app-service/frontend-log/save', data);

export const getInspectionVersionInfo = () =>
  http.get<InspectionVersionInfo>('/opt-app-service/inspection-version-info');

export const getMappingModel = (params: MappingModelParams) =>
  http.post<MappingModelData>('/opt-app-service/inspection-model-mapping/match-by-rules', { ...params }, {
    passThroughAllCode: true,
  });

/** `silent` for the background uploads, which show the user nothing. */
export const getPolicy = (options: { silent?: boolean } = {}) =>
  http.post<Policy>('/opt-app-service/oss/post-policy/apply', { prefix: OSSUploadPrefix }, options);

export const getProductAppProperty = (params: { categoryId: number; productId: number }) =>
  http.post<AppProperty[]>('/opt-app-service/app-property-name', params);

export const getTraceId = () => http.get<{ traceId: string }>('/opt-app-service/app/trace/get-trace-id');

export const getVersionalApp = (osType: OSType) =>
  http.get<VersionalApp>(`/garage-versional/apps/${VERSIONAL_APP_IDS[osType]}`);

export const matchGraphicsCard = (params: { brandCode: string; name: string }) =>
  http.post<{ isDiscreteGraphics: boolean }>('/opt-app-service/graphics-card/match', params);

/** The chat bot answers its own envelope (`code` 0 on success), handed on without a toast. */
export const postFeiShuCard = (card: FeiShuCardData) =>
  http.post<unknown>(deployment.feishuWebhookUrl, { msg_type: 'interactive', card }, { passThroughAllCode: true }) as Promise<
    (ServerResponse<unknown> & FeiShuReply) | undefined
  >;
