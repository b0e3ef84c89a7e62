import { closeWindow, currentWindowLabel, emit, emitTo, focusWindow } from '../../platform';
import { WindowEventName, WindowLabel } from '../../types/enums';
import { errorJson } from '../../utils/errorJson';
import { invokeLog } from '../../utils/invokeLog';
import type { InspectionWindowCompleteData } from './types';
import { INSPECTION_READY_EVENT } from './windowEvents';

/** Closes the window this page runs in; sends no result. */
export async function closeInspectionWindow(): Promise<void> {
  try {
    await closeWindow(currentWindowLabel());
  } catch (error) {
    invokeLog.error(`inspection window close error -> ${errorJson(error)}`);
  }
}

/** Asks the platform for the keyboard focus; the page's own focus state follows from its focus events. */
export function takeWindowFocus(): void {
  window.focus();
  try {
    focusWindow(currentWindowLabel()).catch(() => undefined);
  } catch {
    // no bridge: the page's own focus call is all there is
  }
}

/** Tells the main window that this window listens for its start data. */
export function announceReady(): void {
  emitTo(WindowLabel.Main, INSPECTION_READY_EVENT, { label: currentWindowLabel() }).catch((error: unknown) =>
    invokeLog.warn(`inspection window ready signal error -> ${errorJson(error)}`),
  );
}

/** Sends the result entries to every window (the main window listens). */
export async function emitComplete(entries: InspectionWindowCompleteData[]): Promise<void> {
  invokeLog.info(`emit ${WindowEventName.InspectionComplete} -> ${JSON.stringify(entries)}`);
  await emit(WindowEventName.InspectionComplete, entries);
}
