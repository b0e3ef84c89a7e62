import { useEffect, useRef, useState } from 'react';
import { buttonDown, buttonUp, confirmStep, INITIAL_TRACKPAD_STATE, STEP_CONFIRM_MS, type TrackpadState } from './trackpadRules';

/** Follows the mouse buttons anywhere on the page through the left-click and right-click steps. */
export function useTrackpadSteps(): TrackpadState {
  const [state, setState] = useState(INITIAL_TRACKPAD_STATE);
  const latest = useRef(state);

  useEffect(() => {
    let timer = 0;
    const commit = (next: TrackpadState) => {
      latest.current = next;
      setState(next);
    };
    const onDown = (event: MouseEvent) => commit(buttonDown(latest.current, event.button));
    const onUp = (event: MouseEvent) => {
      const { state: next, confirm } = buttonUp(latest.current, event.button);
      commit(next);
      if (confirm) timer = window.setTimeout(() => commit(confirmStep(latest.current)), STEP_CONFIRM_MS);
    };
    window.addEventListener('mousedown', onDown);
    window.addEventListener('mouseup', onUp);
    return () => {
      window.removeEventListener('mousedown', onDown);
      window.removeEventListener('mouseup', onUp);
      window.clearTimeout(timer);
    };
  }, []);

  return state;
}
