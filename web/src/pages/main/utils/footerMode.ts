import type { InspectionCount } from '../../../features/inspection/types';

/**
 * Which buttons the item list's footer shows: `finished` (every open interactive row tested,
 * also when there are none), `fresh` (none tested yet) or `partial` (some tested).
 */
export type FooterMode = 'finished' | 'fresh' | 'partial';

export function footerMode(count: InspectionCount): FooterMode {
  if (count.manualInspected >= count.needManualTotal) return 'finished';
  if (count.manualInspected === 0) return 'fresh';
  return 'partial';
}

/** "重新检测" next to the report button only when there is an open interactive row to test again. */
export function showsRetestWhenFinished(count: InspectionCount): boolean {
  return count.needManualTotal > 0;
}
