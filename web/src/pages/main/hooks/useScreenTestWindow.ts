import { useCallback } from 'react';
import { createWindow, focusWindow } from '../../../platform';
import { WindowLabel } from '../../../types/enums';
import { errorJson } from '../../../utils/errorJson';
import { invokeLog } from '../../../utils/invokeLog';

export const SCREEN_TEST_WINDOW = {
  url: '/screen-test',
  decorations: false,
  alwaysOnTop: true,
  fullscreen: true,
  focus: true,
  resizable: false,
} as const;

/**
 * Opens the full-screen screen-test window; while one is open, a second press brings the
 * open one forward (a second window with the same label cannot be made).
 */
export function useScreenTestWindow() {
  return useCallback(async () => {
    try {
      await createWindow(WindowLabel.ScreenTest, { ...SCREEN_TEST_WINDOW });
    } catch (error) {
      invokeLog.info(`screenTest window -> already open, brought forward: ${errorJson(error)}`);
      try {
        await focusWindow(WindowLabel.ScreenTest);
      } catch (focusError) {
        invokeLog.error(`screenTest window -> cannot be opened: ${errorJson(focusError)}`);
      }
    }
  }, []);
}
