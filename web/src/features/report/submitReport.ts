/**
 * One report submission, step by step: snapshot of the report image, its upload, the payload,
 * the automatic feedback when the facts were incomplete, `createReport`, the log upload.
 * Every outside service comes in as a dependency, so the order and the failure paths are
 * tested without a page.
 */
import type { ServerResponse } from '../../types/server';
import type { UploadLogExtraData } from '../../types/server';
import { REPORT_LOGS, REPORT_TEXTS } from './texts';

/** The report payload as the model builds it; `resources` is set here. */
export type ReportPayload = Record<string, unknown> & { sn?: string };

export interface BuiltPayload {
  params: ReportPayload;
  /** Some facts had not been read when the payload was built. */
  incomplete: boolean;
}

export const IMAGE_RESOURCE_TYPE = 1;

export interface SubmissionServices {
  /** Renders the report image to a PNG; resolves to its path, or empty text on failure. */
  saveSnapshot: () => Promise<string>;
  /** Starts an upload and gives the object's public URL at once. */
  upload: (filePath: string) => string;
  /** Builds the payload; nothing when the automatic checks are unfinished (it showed its toast). */
  buildPayload: () => Promise<BuiltPayload | undefined>;
  sendFeedback: (text: string, sendBySystem: boolean) => Promise<unknown>;
  createReport: (params: ReportPayload) => Promise<ServerResponse<{ reportNo?: string }> | undefined>;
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
  const params: ReportPayload = imageUrl
    ? { ...rest, resources: [{ resourceUrl: imageUrl, resourceType: IMAGE_RESOURCE_TYPE }] }
    : rest;

  services.logInfo(`${REPORT_LOGS.createData}${JSON.stringify(params)}`);
  const reply = await services.createReport(params);
  services.logInfo(`${REPORT_LOGS.createReply}${JSON.stringify(reply ?? null)}`);

  const reportNo = reply?.isSucceed ? reply.data?.reportNo : undefined;
  inBackground(() => services.sendLog({ sn: params.sn, reportNo: reportNo ?? '' }));
  return reportNo || undefined;
}
