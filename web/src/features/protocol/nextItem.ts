import { InspectionItemResult, type InspectionAbilityCode } from '../../types/enums';
import type { InspectionAbilityItem } from '../inspection/types';
import { buildStartData } from './startData';
import type { InspectionWindowStartData } from './types';

export interface NextItemQuery {
  /** The item to show, or with `next` the item after which to look. */
  targetCode?: InspectionAbilityCode;
  /** Look for the first untested candidate after the target. */
  next?: boolean;
  /** Take the first candidate (a new series). */
  first?: boolean;
}

/** The items a series walks through: interactive and switched on, in list order. */
export function inspectionCandidates(items: InspectionAbilityItem[] | undefined): InspectionAbilityItem[] {
  return (items ?? []).filter((item) => !item.isAuto && item.isOpen);
}

function currentIndex(candidates: InspectionAbilityItem[], { targetCode, next, first }: NextItemQuery): number {
  if (first) return candidates.length > 0 ? 0 : -1;
  if (targetCode && !next) return candidates.findIndex((item) => item.code === targetCode);
  const previous = next ? candidates.findIndex((item) => item.code === targetCode) : -1;
  return candidates.findIndex((item, index) => index > previous && item.result === InspectionItemResult.Unknown);
}

/** The start data of the item to show next; nothing when there is none or it has no page. */
export function getNextInspectionItem(
  items: InspectionAbilityItem[] | undefined,
  query: NextItemQuery,
  printScreenAppCodes?: string,
): InspectionWindowStartData | undefined {
  const candidates = inspectionCandidates(items);
  const index = currentIndex(candidates, query);
  if (index < 0) return undefined;
  return buildStartData(candidates[index], index, candidates.length, items ?? null, printScreenAppCodes);
}
