import { OSType } from '../../../types/enums';
import { TEXTS } from '../texts';

/** The dialogs of which at most one is open at a time. */
export type MainDialog = 'environment' | 'wifi' | 'feedback' | 'product' | 'software';

/**
 * The open dialog after `which` asks to close: a dialog closes only itself, so that a close
 * that comes late (after a save or a send) never shuts a dialog that took its place.
 */
export function dialogAfterClose(open: MainDialog | undefined, which: MainDialog): MainDialog | undefined {
  return open === which ? undefined : open;
}

/** "创建管理账户" is offered on Windows once a report was created in this series. */
export function showsAdministratorLink(osType: OSType | undefined, isReportCreated: boolean): boolean {
  return osType === OSType.Windows && isReportCreated;
}

/** The reason of a failed write as the bridge gives it: a rejection text or an error's message. */
function reasonOf(error: unknown): string {
  if (error instanceof Error) return error.message;
  if (typeof error === 'string') return error;
  return JSON.stringify(error) ?? String(error);
}

/** The toast of a settings file that could not be written, with the reason. */
export function settingsWriteFailedText(error: unknown): string {
  return `${TEXTS.settingsWriteFailed}${reasonOf(error)}`;
}
