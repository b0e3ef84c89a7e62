import { useEffect } from 'react';
import { wrappedInvoke } from '../utils/wrappedInvoke';

/** How long after the main page first shows the splash screen gives way to it. */
export const SPLASH_HANDOVER_MS = 1000;

/**
 * The main window's hand-over: a second after its page first shows, the splash screen goes
 * and the main window shows (`close_splashscreen`), and the local media server for the sound
 * tests starts (`start_server`). Neither is waited for; both replies and failures are logged
 * and parsed like every other command's (`wrappedInvoke` never rejects).
 */
export function useSplashHandover() {
  useEffect(() => {
    const timer = window.setTimeout(() => {
      void wrappedInvoke('close_splashscreen');
      void wrappedInvoke('start_server');
    }, SPLASH_HANDOVER_MS);
    return () => window.clearTimeout(timer);
  }, []);
}
