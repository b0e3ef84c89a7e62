/**
 * Names and timings of the window protocol beyond the two payload events
 * (`inspectionStart`, `inspectionComplete` in `WindowEventName`).
 */

/** Sent by the inspection window to the main window once it listens for `inspectionStart`. */
export const INSPECTION_READY_EVENT = 'inspectionReady';

/** Longest wait for the ready signal before the start data is sent anyway. */
export const READY_FALLBACK_MS = 1000;
/** Longest wait for an old inspection window to be destroyed before a new one is created. */
export const DESTROY_FALLBACK_MS = 100;
/** How long a new inspection window waits for its start data before it offers a way out. */
export const START_DATA_TIMEOUT_MS = 5000;
