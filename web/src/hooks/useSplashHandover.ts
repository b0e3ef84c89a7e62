import { useEffect } from 'react';
import { invoke } from '../platform';

/** How long after the main page first shows the splash screen gives way to it. */
export const SPLASH_HANDOVER_MS = 1000;

function fireAndForget(command: string) {
  try {
    invoke(command).catch(() => undefined);
  } catch {
    // no bridge: nothing to hand over to
  }
}

/**
 * The main window's hand-over: a second after its page first shows, the splash screen goes
 * and the main window shows (`close_splashscreen`), and the local media server for the sound
 * tests starts (`start_server`). Neither is waited for.
 */
export function useSplashHandover() {
  useEffect(() => {
    const timer = window.setTimeout(() => {
      fireAndForget('close_splashscreen');
      fireAndForget('start_server');
    }, SPLASH_HANDOVER_MS);
    return () => window.clearTimeout(timer);
  }, []);
}
