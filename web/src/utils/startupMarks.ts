/**
 * The main window's start-up steps as marks on the page's performance timeline (the start-up
 * timeline bench lists them with the log), so that the time from the first commands to the
 * item list can be told apart step by step.
 */
export const STARTUP_MARKS = {
  firstWaveStarted: 'startup:first wave started',
  appLoaded: 'startup:app code loaded',
  globalDataRead: 'startup:global data read',
  traceIdSet: 'startup:trace id set',
  productMatched: 'startup:product matched',
  itemsWorkedOut: 'startup:items worked out',
} as const;

export type StartupMark = (typeof STARTUP_MARKS)[keyof typeof STARTUP_MARKS];

export function markStartup(mark: StartupMark): void {
  performance.mark(mark);
}
