/**
 * The inspection journal: what the inspector did in this session, saved by the back end
 * after every change so that a crash or a restart loses nothing until the report exists.
 */
import type { InspectionAbilityCode } from '../../types/enums';
import type { MatchedProduct } from '../../types/server';
import type { ManualResultMap } from '../inspection/types';

/** The page's part of the journal (the back end frames it with version, machine, revision, time). */
export interface JournalSession {
  /** The chosen product. */
  product?: MatchedProduct;
  /** The serial number as shown (the inspector may have corrected it). */
  serialNumber?: string;
  /** The inspector's switches of the item rows. */
  itemOpen: Partial<Record<InspectionAbilityCode, boolean>>;
  /** The interactive results, with their snapshot and recording paths and URLs. */
  results: ManualResultMap;
  /** Set once a report was created for these results: the journal is done. */
  reportNo?: string;
}

/** The reply of `load_inspection_journal`. */
export interface LoadedJournal {
  version: number;
  serialNumber: string;
  revision: number;
  savedAt: number;
  session: unknown;
}
