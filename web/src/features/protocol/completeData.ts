import { InspectionItemResult, type InspectionAbilityCode } from '../../types/enums';
import type { InspectionWindowCompleteData } from './types';
import type { ManualInspectionResult, ManualResultMap } from '../inspection/types';

/** The one entry that a pass/fail button sends; `screenShot` only when a snapshot was asked for. */
export function completeEntry(code: InspectionAbilityCode, pass: boolean, screenShot?: string): InspectionWindowCompleteData {
  const entry: InspectionWindowCompleteData = {
    code,
    result: pass ? InspectionItemResult.Pass : InspectionItemResult.UnPass,
  };
  if (screenShot !== undefined) entry.screenShot = screenShot;
  return entry;
}

/** The stored results of a list of entries; `upload` starts each file's upload and gives its public URL. */
export function completeRecords(
  entries: InspectionWindowCompleteData[],
  upload: (filePath: string) => string,
  now: number,
): ManualResultMap {
  const records: ManualResultMap = {};
  for (const entry of entries) {
    const record: ManualInspectionResult = { result: entry.result, inspectionDt: now };
    if (entry.screenShot) Object.assign(record, { screenShotUrl: upload(entry.screenShot), screenShotPath: entry.screenShot });
    if (entry.micSoundFile) Object.assign(record, { micSoundFileUrl: upload(entry.micSoundFile), micSoundFilePath: entry.micSoundFile });
    records[entry.code] = record;
  }
  return records;
}
