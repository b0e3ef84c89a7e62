/**
 * The journal's two commands. A save is handed to the back end and not awaited: the back
 * end writes it atomically on a worker thread and logs a failing save once, so the page
 * neither waits nor logs per save (as with the log bridge, the call does not go through
 * `wrappedInvoke`, whose three log lines per call would cost more than the save).
 */
import { invoke } from '../../platform';
import { errorJson } from '../../utils/errorJson';
import { invokeLog } from '../../utils/invokeLog';
import { wrappedInvoke } from '../../utils/wrappedInvoke';
import { JOURNAL_LOG_PREFIX } from './texts';
import type { JournalSession, LoadedJournal } from './types';

let rejectionLogged = false;

/** Hands one save to the back end; the promise (never rejected) settles once the file is renamed. */
export function saveJournal(serialNumber: string, revision: number, session: JournalSession): Promise<void> {
  return invoke('save_inspection_journal', { serialNumber, revision, session }).then(
    () => undefined,
    (error: unknown) => {
      // Only a page fault makes the bridge refuse a save; it is logged once.
      if (rejectionLogged) return;
      rejectionLogged = true;
      invokeLog.error(`${JOURNAL_LOG_PREFIX} save error -> ${errorJson(error)}`);
    },
  );
}

/** The machine's saved journal; nothing when there is none or it cannot be read. */
export async function loadJournal(serialNumber: string): Promise<LoadedJournal | undefined> {
  const reply = await wrappedInvoke<LoadedJournal | null>('load_inspection_journal', { serialNumber });
  return reply?.isSucceed && reply.data ? reply.data : undefined;
}
