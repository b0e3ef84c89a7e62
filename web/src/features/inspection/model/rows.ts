/** The item rows of the main window and their counts. */
import { InspectionAbilityCode as Code, InspectionAbilityName, InspectionItemResult } from '../../../types/enums';
import { AUTO_INSPECTION_ABILITY_CODES } from '../constants';
import type { InspectionAbilityItem, InspectionCount, LaptopInspectionInfo } from '../types';

type RowInputs = Pick<
  LaptopInspectionInfo,
  'inspectionCodes' | 'supportMap' | 'autoResults' | 'manualInspectionResults' | 'manualInspectionOpen' | 'isInspectionCodesFromApi'
>;

export function isAutoCode(code: Code): boolean {
  return AUTO_INSPECTION_ABILITY_CODES.includes(code);
}

/** The shared speaker-and-microphone result: known only when both parts have one. */
function speakerResult(info: RowInputs): InspectionItemResult {
  const speaker = info.manualInspectionResults[Code.LaptopLoudSpeaker]?.result;
  const mic = info.manualInspectionResults[Code.LaptopMic]?.result;
  if (speaker === undefined || mic === undefined) return InspectionItemResult.Unknown;
  return speaker === InspectionItemResult.Pass && mic === InspectionItemResult.Pass
    ? InspectionItemResult.Pass
    : InspectionItemResult.UnPass;
}

function rowOf(code: Code, info: RowInputs): InspectionAbilityItem {
  const support = info.supportMap ?? {};
  const isAuto = isAutoCode(code);
  let supported = support[code] === true;
  let result: InspectionItemResult;
  if (code === Code.LaptopLoudSpeaker) {
    supported = info.isInspectionCodesFromApi || (support[Code.LaptopLoudSpeaker] === true && support[Code.LaptopMic] === true);
    result = speakerResult(info);
  } else if (isAuto) {
    result = info.autoResults?.[code] ?? InspectionItemResult.Unknown;
  } else {
    result = info.manualInspectionResults[code]?.result ?? InspectionItemResult.Unknown;
  }
  const switched = info.manualInspectionOpen[code];
  return { code, name: InspectionAbilityName[code], isAuto, isOpen: switched ?? supported, result };
}

/**
 * One row per item that applies, in order; speaker and microphone share one row (coded
 * `LaptopLoudSpeaker`) at the place of the first of them. Absent until the items, the
 * support map and the automatic results are all known.
 */
export function buildInspectionItems(info: RowInputs): InspectionAbilityItem[] | undefined {
  if (!info.inspectionCodes || !info.supportMap || !info.autoResults) return undefined;
  const rows: InspectionAbilityItem[] = [];
  const seen = new Set<Code>();
  for (const listed of info.inspectionCodes) {
    const code = listed === Code.LaptopMic ? Code.LaptopLoudSpeaker : listed;
    if (seen.has(code)) continue;
    seen.add(code);
    rows.push(rowOf(code, info));
  }
  return rows;
}

export function countInspection(rows: readonly InspectionAbilityItem[] | undefined): InspectionCount {
  const count: InspectionCount = { needManualTotal: 0, manualInspected: 0, needAutoTotal: 0, autoInspected: 0 };
  for (const row of rows ?? []) {
    if (!row.isOpen) continue;
    const done = row.result !== InspectionItemResult.Unknown ? 1 : 0;
    if (row.isAuto) {
      count.needAutoTotal += 1;
      count.autoInspected += done;
    } else {
      count.needManualTotal += 1;
      count.manualInspected += done;
    }
  }
  return count;
}
