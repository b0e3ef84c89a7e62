import { FaultTable } from './faults.js';

/** What the stand-in received and keeps, read through the test API. */
export function createState() {
  return {
    requests: [],
    traceIds: [],
    reports: [],
    logs: [],
    cards: [],
    objects: new Map(),
    faults: new FaultTable(),
    reportSequence: 0,
  };
}

export function resetState(state) {
  const fresh = createState();
  state.faults.clear();
  Object.assign(state, { ...fresh, faults: state.faults });
}
