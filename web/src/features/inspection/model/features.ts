/** Feature support and automatic-check results from the back end's records. */
import { InspectionAbilityCode, InspectionItemResult } from '../../../types/enums';
import { InspectionAbilityInvokeKeyCodeMap } from '../constants';
import type { AutoResultMap, SupportMap } from '../types';
import type { Reply } from './facts';
import { asRecord } from './values';

/** The record's boolean members under their item codes; other members are dropped. */
function booleansByCode(reply: Reply): Array<[InspectionAbilityCode, boolean]> {
  const data = reply?.isSucceed ? asRecord(reply.data) : undefined;
  const entries: Array<[InspectionAbilityCode, boolean]> = [];
  for (const [member, value] of Object.entries(data ?? {})) {
    const code = InspectionAbilityInvokeKeyCodeMap[member];
    if (code && typeof value === 'boolean') entries.push([code, value]);
  }
  return entries;
}

/**
 * Bluetooth is supported when its reading has data; the feature record's members then
 * decide (its own `bluetooth` member, where present, overrides the reading).
 */
export function buildSupportMap(bluetoothReply: Reply, featuresReply: Reply): SupportMap {
  const bluetoothData = bluetoothReply?.isSucceed ? bluetoothReply.data : undefined;
  const map: SupportMap = { [InspectionAbilityCode.LaptopBlueTooth]: bluetoothData !== undefined && bluetoothData !== null };
  for (const [code, supported] of booleansByCode(featuresReply)) map[code] = supported;
  return map;
}

/**
 * The automatic results after an `auto_inspection` reply: true passes, false fails. With a
 * single code only that code's result changes. A missing reply changes nothing, but the map
 * is present from then on.
 */
export function applyAutoInspection(previous: AutoResultMap | undefined, reply: Reply, only?: InspectionAbilityCode): AutoResultMap {
  const next: AutoResultMap = { ...previous };
  for (const [code, passed] of booleansByCode(reply)) {
    if (only !== undefined && code !== only) continue;
    next[code] = passed ? InspectionItemResult.Pass : InspectionItemResult.UnPass;
  }
  return next;
}
