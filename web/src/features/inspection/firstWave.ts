/**
 * The main window's first wave of commands, issued as soon as its page runs: before React
 * renders, before the window's start-up and before the page's own chunk loads. The replies
 * wait here, each with its arrival time, until the model takes them (once). This module is
 * part of the entry chunk: it imports only the bridge, the command wrapper and the fact catalogue.
 */
import { currentWindowLabel, facts } from '../../platform';
import { OS_TYPE_MAP, WindowLabel } from '../../types/enums';
import { markStartup, STARTUP_MARKS } from '../../utils/startupMarks';
import { wrappedInvoke } from '../../utils/wrappedInvoke';
import { FIRST_WAVE_COMMANDS, type FirstWaveCommand } from './factCatalogue';

export { FIRST_WAVE_COMMANDS, type FirstWaveCommand } from './factCatalogue';

/** A reply (nothing when the call failed) and when it arrived. */
export interface Arrival {
  reply: Awaited<ReturnType<typeof wrappedInvoke>>;
  at: number;
}

export type FirstWave = ReadonlyMap<FirstWaveCommand, Promise<Arrival>>;

const MAIN_PATH = '/';

let waiting: FirstWave | undefined;
let started = false;

/** Calls a command and notes when its reply arrived. */
export function callTimed(command: string): Promise<Arrival> {
  return wrappedInvoke<unknown>(command).then((reply) => ({ reply, at: Date.now() }));
}

function isMainPage(pathname: string): boolean {
  try {
    return currentWindowLabel() === WindowLabel.Main && pathname === MAIN_PATH;
  } catch {
    return false; // outside the shell
  }
}

/**
 * Starts the wave when this page is the main window's start page; the commands go out, in
 * order, once the system is known to be supported (a system the station does not support
 * shows only its notice and reads nothing: each reply is then empty). Only the first call
 * of a page life starts anything.
 */
export function startFirstWave(pathname: string): void {
  if (started) return;
  started = true;
  if (!isMainPage(pathname)) return;
  const supported = facts.osType().then(
    (kind) => Boolean(OS_TYPE_MAP[kind]),
    () => false,
  );
  const notIssued = (): Arrival => ({ reply: undefined, at: Date.now() });
  waiting = new Map(FIRST_WAVE_COMMANDS.map((command) => [command, supported.then((ok) => (ok ? callTimed(command) : notIssued()))]));
  markStartup(STARTUP_MARKS.firstWaveStarted);
}

/** The started wave, once: later callers (and pages without one) get nothing and issue their own. */
export function takeFirstWave(): FirstWave | undefined {
  const wave = waiting;
  waiting = undefined;
  return wave;
}
