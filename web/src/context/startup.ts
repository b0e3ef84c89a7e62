import { files } from '../platform';
import { AppFileDir } from '../types/enums';
import type { InitialGlobalData } from '../types/global';
import { configureHttp } from '../utils/http/configureHttp';
import { errorJson } from '../utils/errorJson';
import { invokeLog } from '../utils/invokeLog';
import { markStartup, STARTUP_MARKS } from '../utils/startupMarks';

/** The main window starts each inspection with empty `inspection` and `snapshot` folders. */
export function startFolderCleanup(routePath: string): Promise<unknown> {
  if (routePath !== '/') return Promise.resolve();
  const removeIfPresent = async (folder: string) => {
    if (await files.exists(folder)) await files.removeAll(folder);
  };
  return Promise.allSettled([removeIfPresent(AppFileDir.Inspection), removeIfPresent(AppFileDir.Snapshot)]);
}

function suppressContextMenu(event: MouseEvent) {
  event.preventDefault();
}

export function suppressPlatformContextMenu(): () => void {
  window.addEventListener('contextmenu', suppressContextMenu);
  return () => window.removeEventListener('contextmenu', suppressContextMenu);
}

/**
 * A window's start-up, in order: folder clean-up (not awaited), context menu,
 * global data, its log line, the gateway client's configuration.
 */
export async function startWindow(routePath: string, initGlobalData: () => Promise<InitialGlobalData>) {
  void startFolderCleanup(routePath);
  suppressPlatformContextMenu();
  try {
    const data = await initGlobalData();
    markStartup(STARTUP_MARKS.globalDataRead);
    invokeLog.info(`App Init -> ${JSON.stringify(data)}`);
    configureHttp(data);
    return data;
  } catch (error) {
    // Without the facts the window cannot tell its system: it shows the unsupported-system text.
    invokeLog.error(`App Init error -> ${errorJson(error)}`);
    return undefined;
  }
}
