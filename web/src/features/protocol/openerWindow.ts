/** The main window's side of the inspection window: closing, creating, waiting for readiness, sending. */
import { toast } from '../../components/toast';
import { closeWindow, createWindow, emit, emitTo, invoke, listen, onWindowDestroyed, type WindowId, type WindowOptions } from '../../platform';
import { WindowEventName, WindowLabel } from '../../types/enums';
import { errorJson } from '../../utils/errorJson';
import { invokeLog } from '../../utils/invokeLog';
import { WINDOW_OPEN_FAILED_TEXT } from './texts';
import type { InspectionWindowStartData } from './types';
import { DESTROY_FALLBACK_MS, INSPECTION_READY_EVENT, READY_FALLBACK_MS } from './windowEvents';

const LABEL = WindowLabel.Inspection;

export function inspectionWindowOptions(url: string): WindowOptions {
  return { url, decorations: false, alwaysOnTop: true, fullscreen: true, focus: true, resizable: false };
}

function delay(ms: number): Promise<void> {
  return new Promise((resolve) => window.setTimeout(resolve, ms));
}

/** Closes an open inspection window and waits until it is gone (at most the fallback time). */
export async function closeExistingInspectionWindow(): Promise<void> {
  let destroyed: () => void = () => undefined;
  const gone = new Promise<void>((resolve) => (destroyed = resolve));
  const stop = await onWindowDestroyed((label) => label === LABEL && destroyed()).catch(() => undefined);
  try {
    try {
      await closeWindow(LABEL);
    } catch {
      return; // no window with that label
    }
    await Promise.race([gone, delay(DESTROY_FALLBACK_MS)]);
  } finally {
    stop?.();
  }
}

/** Closes the inspection window if there is one; the outcome is only logged. */
export function closeInspectionWindowFromMain(): void {
  closeWindow(LABEL).catch((error: unknown) => invokeLog.warn(`inspection window close -> ${errorJson(error)}`));
}

export function sendStartData(data: InspectionWindowStartData, logPrefix: string): void {
  invokeLog.info(`${logPrefix} ${WindowEventName.InspectionStart}: ${JSON.stringify(data)}`);
  emitTo(LABEL, WindowEventName.InspectionStart, data).catch((error: unknown) =>
    invokeLog.error(`emit ${WindowEventName.InspectionStart} error -> ${errorJson(error)}`),
  );
}

/** A running wait for the new window's ready signal; `cancel` ends it. */
export interface PendingOpen {
  /** The window the start data is for; only its own end cancels the delivery. */
  windowId: WindowId;
  cancel: () => void;
}

/**
 * Creates the inspection window and sends it its start data as soon as it signals that it
 * listens. Without a signal within the fallback time the data is sent anyway, and once more
 * when a late signal comes (the first send may have found no listener). Resolves to nothing
 * when the window could not be created.
 */
export async function createInspectionWindow(data: InspectionWindowStartData): Promise<PendingOpen | undefined> {
  let created = false;
  let readyEarly = false;
  let done = false;
  let timer = 0;
  const send = () => sendStartData(data, 'onInspection -> created emit');
  const stopReady = await listen(INSPECTION_READY_EVENT, ({ windowLabel }) => {
    if (done || (windowLabel !== undefined && windowLabel !== LABEL)) return;
    if (!created) {
      readyEarly = true;
      return;
    }
    send();
    pending.cancel();
  }).catch(() => undefined);
  const pending: PendingOpen = {
    windowId: 0,
    cancel: () => {
      done = true;
      window.clearTimeout(timer);
      stopReady?.();
    },
  };
  try {
    pending.windowId = await createWindow(LABEL, inspectionWindowOptions(data.url));
  } catch (error) {
    pending.cancel();
    invokeLog.error(`onInspection -> open inspection window error ${errorJson(error)}`);
    toast(WINDOW_OPEN_FAILED_TEXT);
    return undefined;
  }
  created = true;
  if (readyEarly) {
    send();
    pending.cancel();
  } else {
    timer = window.setTimeout(() => {
      if (!done) send();
    }, READY_FALLBACK_MS);
  }
  return pending;
}

/** What the main window does whenever the inspection window goes, however it goes. */
export function restoreInputsAfterInspection(): void {
  invoke('enable_keyboard').catch(() => undefined);
  invoke('enable_mouse').catch(() => undefined);
  emit('stop_usb_event').catch(() => undefined);
}
