/** The two payloads exchanged by the main window and the inspection window. */
import type { ReactNode } from 'react';
import type { InspectionAbilityCode, InspectionItemResult } from '../../types/enums';
import type { InspectionAbilityItem } from '../inspection/types';

/** `inspectionStart`: main window to the window labelled `inspection`. */
export interface InspectionWindowStartData {
  title: string;
  url: string;
  code: InspectionAbilityCode;
  needScreenShot?: boolean;
  inspectionItems: InspectionAbilityItem[] | null;
}

/** One entry of `inspectionComplete` (a list: two entries for speaker and microphone). */
export interface InspectionWindowCompleteData {
  code: InspectionAbilityCode;
  result: InspectionItemResult.Pass | InspectionItemResult.UnPass;
  screenShot?: string;
  micSoundFile?: string;
}

/** What the inspection window offers its test pages (through `useInspectionWindow()`). */
export interface InspectionWindowApi {
  windowData?: InspectionWindowStartData;
  hasFocus: boolean;
  /** Sends the one-entry result of the current item; once per page visit. */
  simpleConfirm: (pass: boolean) => Promise<void>;
  /** Sends the entries as they are; once per page visit. */
  sendResult: (entries: InspectionWindowCompleteData[]) => Promise<void>;
  /**
   * Sends the entries that `build` makes (e.g. after a snapshot), once per page visit: a call
   * while the visit's result is already claimed does nothing and `build` does not run.
   */
  sendResultOnce: (build: () => Promise<InspectionWindowCompleteData[]>) => Promise<void>;
}

/** Options of the test frame drawn around every test page. */
export interface InspectionLayoutOptions {
  hide?: boolean;
  showPassBtn?: boolean;
  noEscapeClose?: boolean;
  /** Shown instead of the default "正常"/"异常" buttons. */
  footer?: ReactNode;
}

/** Opens the inspection window: no item for the series, an item to test one, `clear` for a new series. */
export type OnInspection = (item?: InspectionAbilityItem, clear?: boolean) => Promise<void>;
