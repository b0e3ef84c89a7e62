/**
 * The report flow as a pure state machine: from the press of "生成质检APP报告" through the
 * charging, memory-card and serial gates and the exception dialog to the submission and the
 * report-code dialog. `step` takes the state and one event and gives the next state and the
 * effects that the hook carries out (reads, masks, tips, the submission itself).
 */
import { REPORT_LOGS } from './texts';

export type ReportPhase =
  /** Nothing runs; the button may be pressed. */
  | 'idle'
  /** Under the mask: the charging state is read again. */
  | 'checkingPower'
  /** Under the mask: the memory card and the serial number are checked. */
  | 'checkingGates'
  /** The exception dialog is open. */
  | 'exception'
  /** The exception dialog's confirm re-reads the memory card. */
  | 'rechecking'
  /** A submission waits for the screen to show the latest state. */
  | 'awaitingRender'
  | 'submitting';

export interface ExceptionFindings {
  isSDCardExist: boolean;
  isSNException: boolean;
}

export interface ReportFlowState {
  phase: ReportPhase;
  /** The charging tip was shown once at report time in this series of tests. */
  chargingTipShown: boolean;
  exception?: ExceptionFindings;
  /** The exception dialog's input is marked empty. */
  inputEmpty: boolean;
  /** The loading mask is shown (not on the path through the exception dialog). */
  masked: boolean;
  /** The last created report's number; the report-code dialog is open while it is set. */
  reportNo?: string;
}

export type ReportFlowEvent =
  | { type: 'press' }
  | { type: 'chargingRead'; isCharging?: boolean }
  | { type: 'gatesRead'; cardPresent: boolean; snException: boolean }
  | { type: 'exceptionConfirm'; text: string }
  | { type: 'exceptionInputFocus' }
  | { type: 'exceptionRechecked'; text: string; cardPresent: boolean; textException: boolean }
  | { type: 'exceptionClose' }
  | { type: 'rendered' }
  /** The submission ended: with a report number on success, without one otherwise. */
  | { type: 'submissionEnded'; reportNo?: string }
  | { type: 'codeDialogClose' }
  /** "重新检测" starts a new series: the charging tip may show again. */
  | { type: 'newSeries' };

export type ReportFlowEffect =
  | { type: 'log'; text: string }
  | { type: 'showMask' }
  | { type: 'hideMask' }
  | { type: 'readCharging' }
  /** The item rows as they stand now are the ones the report is built from. */
  | { type: 'freezeItems' }
  | { type: 'showChargingTip' }
  | { type: 'readGates' }
  | { type: 'recheckCard'; text: string }
  | { type: 'replaceSN'; serialNumber: string }
  | { type: 'submit' }
  | { type: 'reportCreated'; reportNo: string };

export interface ReportFlowStep {
  state: ReportFlowState;
  effects: ReportFlowEffect[];
}

export const INITIAL_REPORT_FLOW: ReportFlowState = {
  phase: 'idle',
  chargingTipShown: false,
  inputEmpty: false,
  masked: false,
};

const stay = (state: ReportFlowState): ReportFlowStep => ({ state, effects: [] });

/** A card counts as present unless the reply says removed (a failed reading counts as present). */
export function isCardPresent(removed: boolean | undefined): boolean {
  return removed !== true;
}

/** The next state and the effects of one event; events that do not fit the phase change nothing. */
export function step(state: ReportFlowState, event: ReportFlowEvent): ReportFlowStep {
  switch (event.type) {
    case 'press':
      if (state.phase !== 'idle') return stay(state);
      return {
        state: { ...state, phase: 'checkingPower', masked: true },
        effects: [{ type: 'log', text: REPORT_LOGS.start }, { type: 'showMask' }, { type: 'freezeItems' }, { type: 'readCharging' }],
      };

    case 'chargingRead':
      if (state.phase !== 'checkingPower') return stay(state);
      if (event.isCharging !== true && !state.chargingTipShown) {
        return {
          state: { ...state, phase: 'idle', chargingTipShown: true, masked: false },
          effects: [{ type: 'log', text: REPORT_LOGS.chargingTip }, { type: 'hideMask' }, { type: 'showChargingTip' }],
        };
      }
      return { state: { ...state, phase: 'checkingGates' }, effects: [{ type: 'readGates' }] };

    case 'gatesRead':
      if (state.phase !== 'checkingGates') return stay(state);
      if (event.cardPresent || event.snException) {
        return {
          state: {
            ...state,
            phase: 'exception',
            masked: false,
            inputEmpty: false,
            exception: { isSDCardExist: event.cardPresent, isSNException: event.snException },
          },
          effects: [{ type: 'hideMask' }],
        };
      }
      return stay({ ...state, phase: 'awaitingRender' });

    case 'exceptionConfirm':
      if (state.phase !== 'exception') return stay(state);
      if (event.text === '') return stay({ ...state, inputEmpty: true });
      // Without the mask the inspector may change the rows while the submission runs: the
      // report keeps the rows of this confirmation.
      return {
        state: { ...state, phase: 'rechecking' },
        effects: [{ type: 'freezeItems' }, { type: 'recheckCard', text: event.text }],
      };

    case 'exceptionInputFocus':
      return state.inputEmpty ? stay({ ...state, inputEmpty: false }) : stay(state);

    case 'exceptionRechecked': {
      if (state.phase !== 'rechecking') return stay(state);
      const effects: ReportFlowEffect[] = event.textException ? [] : [{ type: 'replaceSN', serialNumber: event.text }];
      if (event.textException || event.cardPresent) {
        return {
          state: {
            ...state,
            phase: 'exception',
            exception: { isSDCardExist: event.cardPresent, isSNException: event.textException },
          },
          effects,
        };
      }
      return { state: { ...state, phase: 'awaitingRender', exception: undefined, masked: false }, effects };
    }

    case 'exceptionClose':
      if (state.phase !== 'exception' && state.phase !== 'rechecking') return stay(state);
      return stay({ ...state, phase: 'idle', exception: undefined, inputEmpty: false });

    case 'rendered':
      if (state.phase !== 'awaitingRender') return stay(state);
      return { state: { ...state, phase: 'submitting' }, effects: [{ type: 'submit' }] };

    case 'submissionEnded': {
      if (state.phase !== 'submitting') return stay(state);
      const created = event.reportNo !== undefined && event.reportNo !== '';
      const effects: ReportFlowEffect[] = created ? [{ type: 'reportCreated', reportNo: event.reportNo as string }] : [];
      if (state.masked) effects.push({ type: 'hideMask' });
      return {
        state: { ...state, phase: 'idle', masked: false, reportNo: created ? event.reportNo : state.reportNo },
        effects,
      };
    }

    case 'codeDialogClose':
      return stay({ ...state, reportNo: undefined });

    case 'newSeries':
      return stay({ ...state, chargingTipShown: false });
  }
}
