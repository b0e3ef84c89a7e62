/**
 * One report submission, step by step: snapshot of the report image, its upload, the payload,
 * the automatic feedback when the facts were incomplete, `createReport`, the log upload.
 * Every outside service comes in as a dependency, so the order and the failure paths are
 * tested without a page.
 */
import { IMAGE_RESOURCE_TYPE, type BuiltReportPayload, type CreateReportParams } from '../inspection';
import type { ServerResponse, UploadLogExtraData } from '../../types/server';
import { REPORT_LOGS, REPORT_TEXTS } from './texts';

export interface SubmissionServices {
  /** Renders the report image to a PNG; resolves to its path, or empty text on failure. */
  saveSnapshot: () => Promise<string>;
  /** Starts an upload and gives the object's public URL at once. */
  upload: (filePath: string) => string;
  /** Builds the payload; nothing when the automatic checks are unfinished (it showed its toast). */
  buildPayload: () => Promise<BuiltReportPayload | undefined>;
  sendFeedback: (text: string, sendBySystem: boolean) => Promise<unknown>;
  createReport: (params: CreateReportParams) => Promise<ServerResponse<{ reportNo?: string }> | undefined>;
  sendLog: (logData: UploadLogExtraData) => Promise<unknown>;
  logInfo: (text: string) => void;
}

/** Starts work that nobody waits for; its failure must not surface as an unhandled rejection. */
function inBackground(work: () => Promise<unknown>): void {
  void Promise.resolve()
    .then(work)
    .catch(() => undefined);
}

/** Runs one submission; resolves to the new report number, or nothing when no report was created. */
export async function submitReport(services: SubmissionServices): Promise<string | undefined> {
  const snapshotPath = await services.saveSnapshot();
  const imageUrl = snapshotPath ? services.upload(snapshotPath) : '';

  const built = await services.buildPayload();
  if (!built) return undefined;

  if (built.incomplete) inBackground(() => services.sendFeedback(REPORT_TEXTS.incompleteFeedback, true));

  const { resources: _ignored, ...rest } = built.params;
  const params: CreateReportParams = imageUrl
    ? { ...rest, resources: [{ resourceUrl: imageUrl, resourceType: IMAGE_RESOURCE_TYPE }] }
    : rest;

  services.logInfo(`${REPORT_LOGS.createData}${JSON.stringify(params)}`);
  const reply = await services.createReport(params);
  services.logInfo(`${REPORT_LOGS.createReply}${JSON.stringify(reply ?? null)}`);

  const reportNo = reply?.isSucceed ? reply.data?.reportNo : undefined;
  inBackground(() => services.sendLog({ sn: params.sn, reportNo: reportNo ?? '' }));
  return reportNo || undefined;
}
