// One spec file's surroundings: a virtual screen, the gateway stand-in and a work folder,
// started before its tests and ended after them; stations started through it are ended too.
// A failing test leaves screenshots of every window and the tail of each log as CI output.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { startDisplay } from './display.js';
import { startGateway } from './gateway.js';
import { artifactsDir } from './paths.js';
import { endAllStarted, scaled } from './processes.js';
import { Station } from './station.js';
import { screenshotWindows } from './x11.js';

const LOG_TAIL_LINES = 60;

function tail(file, lines = LOG_TAIL_LINES) {
  if (!file || !fs.existsSync(file)) return '';
  return fs.readFileSync(file, 'utf8').split('\n').slice(-lines).join('\n');
}

function safeName(text) {
  return text.replace(/[^A-Za-z0-9_-]+/g, '_').slice(0, 80);
}

/**
 * The longest a spec file may run, in seconds (KELVRA_E2E_FILE_LIMIT_S, default 15 minutes,
 * stretched by the machine's load when the file starts). Past it, every process the file
 * started is ended and the file fails, so a hang costs minutes, not the CI's whole budget.
 */
function fileLimitMs() {
  const seconds = Number(process.env.KELVRA_E2E_FILE_LIMIT_S) || 900;
  return scaled(seconds * 1000);
}

/** Ends everything and fails the file once the time limit is over. */
function startFileWatchdog(env) {
  const limit = fileLimitMs();
  const timer = setTimeout(() => {
    const message = `e2e: ${path.basename(process.argv[1] || 'spec')} ran past its limit of ${Math.round(limit / 1000)} s`;
    try {
      env.captureFailure('file time limit', new Error(message));
    } catch {
      // the report is a courtesy; ending the processes is not
    }
    const ended = endAllStarted();
    process.stderr.write(`${message}; ended ${ended.join(', ') || 'nothing'}\n`);
    process.exit(1);
  }, limit);
  timer.unref();
  return timer;
}

async function stopEnvironment(env) {
  for (const station of env.stations) await station.stop().catch(() => undefined);
  env.stations.clear();
  await env.gateway?.stop();
  await env.screen?.stop();
  env.gateway = null;
  env.screen = null;
}

/**
 * `screen`: the virtual screen's size (default: the display's `SCREEN`); `gateway`: options
 * of the stand-in (see startGateway), e.g. another catalogue.
 */
export function useEnvironment({ screen, gateway = {} } = {}) {
  const env = { stations: new Set() };
  let watchdog;
  // Settled once the screen and the stand-in run (or failed to start): set-up steps wait for it.
  let environmentStarted;
  let environmentFailed;
  env.ready = new Promise((resolve, reject) => {
    environmentStarted = resolve;
    environmentFailed = reject;
  });
  env.ready.catch(() => undefined);

  before(async () => {
    watchdog = startFileWatchdog(env);
    env.workDir = fs.mkdtempSync(path.join(os.tmpdir(), 'kelvra-e2e-'));
    try {
      env.screen = await startDisplay(screen);
      env.gateway = await startGateway(env.workDir, gateway);
    } catch (e) {
      // A failed set-up ends what it started at once: nothing may keep the file alive.
      environmentFailed(e);
      await stopEnvironment(env);
      endAllStarted();
      throw e;
    }
    environmentStarted();
  }, { timeout: scaled(60000) });

  after(async () => {
    try {
      await stopEnvironment(env);
    } finally {
      endAllStarted();
      clearTimeout(watchdog);
      if (env.workDir && !process.env.KELVRA_E2E_KEEP) fs.rmSync(env.workDir, { recursive: true, force: true });
    }
  }, { timeout: scaled(60000) });

  /** Saves screenshots of every window and the log tails; prints where, and the tails. */
  env.captureFailure = (name, error) => {
    const folder = path.join(artifactsDir, safeName(name));
    fs.mkdirSync(folder, { recursive: true });
    const listing = env.screen ? screenshotWindows(env.screen.display, folder) : '(no screen)';
    const sections = [`test: ${name}`, `error: ${error && error.stack ? error.stack : error}`, `windows:\n${listing}`];
    for (const station of env.stations) {
      sections.push(`--- processes of ${station.machine}\n${station.processReport()}`);
      sections.push(`--- tail of ${station.machine} log/output.log\n${tail(station.logFile)}`);
      sections.push(`--- tail of the driver and station output\n${tail(station.driverLog, 30)}`);
    }
    sections.push(`--- tail of the gateway stand-in\n${tail(env.gateway?.logFile, 20)}`);
    const report = sections.join('\n\n');
    fs.writeFileSync(path.join(folder, 'failure.txt'), report);
    process.stderr.write(`\n== e2e failure: screenshots and logs in ${folder}\n${report}\n`);
  };

  /** Starts a station on this screen; it is ended with the environment unless stopped first. */
  env.startStation = async (options = {}) => {
    try {
      const station = await Station.start({ display: env.screen.display, workDir: env.workDir, ...options });
      env.stations.add(station);
      return station;
    } catch (e) {
      if (e.station) env.stations.add(e.station);
      throw e;
    }
  };

  env.stopStation = async (station) => {
    await station.stop();
    env.stations.delete(station);
  };

  /**
   * A set-up step the file's tests depend on (a station started once for all of them): run
   * before the first test, its failure captured like a test's, and every test of the file
   * failed by it rather than run against a half-made surrounding.
   */
  env.setUp = (name, fn, { timeout = 120000 } = {}) =>
    before(
      async () => {
        try {
          await env.ready;
          await fn();
        } catch (e) {
          env.captureFailure(`set-up: ${name}`, e);
          throw e;
        }
      },
      { timeout: scaled(timeout) },
    );

  /**
   * A test whose failure is captured (screenshots, log tails) before it is reported. A failed
   * test ends the stations it started, so that the next test meets an empty screen; so does a
   * test that runs past its limit (`timeout`, stretched like every wait), where the test runner
   * alone would leave its stations running beside the next test's.
   */
  env.test = (name, fn, { timeout = 120000, ...options } = {}) => {
    const limitMs = scaled(timeout);
    return test(name, { timeout: limitMs + scaled(30000), ...options }, async (t) => {
      const earlier = new Set(env.stations);
      let timer;
      const overrun = new Promise((_, reject) => {
        timer = setTimeout(() => reject(new Error(`the test ran past its limit of ${limitMs} ms`)), limitMs);
      });
      const run = Promise.resolve().then(() => fn(t));
      run.catch(() => undefined); // an overrun test may still fail later: that is reported already
      try {
        await Promise.race([run, overrun]);
      } catch (e) {
        env.captureFailure(name, e);
        for (const station of [...env.stations].filter((s) => !earlier.has(s))) await env.stopStation(station).catch(() => undefined);
        throw e;
      } finally {
        clearTimeout(timer);
      }
    });
  };

  return env;
}
