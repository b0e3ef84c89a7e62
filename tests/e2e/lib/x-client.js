// Every X client program the tests run (xdotool, xprop, xwininfo) goes through here, each
// call with a time limit: a client the X server does not answer must not hold the test
// process (these calls block it) and with it every wait and watchdog.
import { execFileSync } from 'node:child_process';

/** An X client that has not answered in this time will not. */
export const X_CLIENT_TIMEOUT_MS = 15000;

/**
 * Runs `program` with `args` on `display`; returns its output. Throws when it fails or runs
 * past `timeoutMs` (the error's `stdout` and `stderr` hold what it printed).
 */
export function xClient(display, program, args, { timeoutMs = X_CLIENT_TIMEOUT_MS } = {}) {
  return execFileSync(program, args, {
    env: { ...process.env, DISPLAY: display },
    stdio: ['ignore', 'pipe', 'pipe'],
    timeout: timeoutMs,
  }).toString();
}

/** Like xClient, but '' (or what it printed before it failed) instead of an error. */
export function xClientOutput(display, program, args, options) {
  try {
    return xClient(display, program, args, options);
  } catch (e) {
    return e.stdout ? e.stdout.toString() : '';
  }
}
