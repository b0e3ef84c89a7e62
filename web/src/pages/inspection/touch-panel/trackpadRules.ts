/** The trackpad test's steps: left click, right click, then free movement. */

export type TrackpadStep = 1 | 2 | 3;

export interface TrackpadState {
  /** The step the page shows. */
  step: TrackpadStep;
  /** Moves on at once when a click is accepted; differs from `step` while the change is under way. */
  pendingStep: TrackpadStep;
  /** The current half of the button picture is lit. */
  highlight: boolean;
}

export const INITIAL_TRACKPAD_STATE: TrackpadState = { step: 1, pendingStep: 1, highlight: false };
/** A light tap stays visible this long before the step changes. */
export const STEP_CONFIRM_MS = 100;

/** The platform's button numbers. */
export const LEFT_BUTTON = 0;
export const RIGHT_BUTTON = 2;

function isStepButton(step: TrackpadStep, button: number): boolean {
  return (step === 1 && button === LEFT_BUTTON) || (step === 2 && button === RIGHT_BUTTON);
}

const changing = (state: TrackpadState) => state.step !== state.pendingStep;

export function buttonDown(state: TrackpadState, button: number): TrackpadState {
  if (changing(state) || !isStepButton(state.step, button)) return state;
  return { ...state, highlight: true };
}

/** A release; `confirm` asks for `confirmStep` after `STEP_CONFIRM_MS`. */
export function buttonUp(state: TrackpadState, button: number): { state: TrackpadState; confirm: boolean } {
  if (!state.highlight || changing(state) || !isStepButton(state.step, button)) return { state, confirm: false };
  return { state: { ...state, pendingStep: (state.step + 1) as TrackpadStep }, confirm: true };
}

export function confirmStep(state: TrackpadState): TrackpadState {
  return { step: state.pendingStep, pendingStep: state.pendingStep, highlight: false };
}
