import { InspectionItemResult, type InspectionAbilityCode } from '../../types/enums';
import type { InspectionWindowCompleteData } from './types';

/** The one entry that a pass/fail button sends; `screenShot` only when a snapshot was asked for. */
export function completeEntry(code: InspectionAbilityCode, pass: boolean, screenShot?: string): InspectionWindowCompleteData {
  const entry: InspectionWindowCompleteData = {
    code,
    result: pass ? InspectionItemResult.Pass : InspectionItemResult.UnPass,
  };
  if (screenShot !== undefined) entry.screenShot = screenShot;
  return entry;
}
