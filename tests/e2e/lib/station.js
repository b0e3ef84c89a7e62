// The real `kelvra` program on a sample machine, started by WebKitWebDriver in automation
// mode and driven through a WebDriver session. Each window's page is reached by its label.
import fs from 'node:fs';
import path from 'node:path';
import webdriver from 'selenium-webdriver';
import http from 'selenium-webdriver/http/index.js';
import { machinesDir, stationProgram } from './paths.js';
import {
  descendants,
  freePort,
  isAlive,
  kernelLinesAbout,
  processName,
  processState,
  scaled,
  sleep,
  startProcess,
  waitEnded,
  waitFor,
} from './processes.js';
import { stationWindows } from './x11.js';

const { WebDriver, Capabilities } = webdriver;
const FALLBACK_MAC_OS_VERSION = '14.5';

/** The macOS version the sample machine's recordings report (the page's OS facts follow it). */
export function machineOsVersion(machine) {
  const recording = path.join(machinesDir, machine, 'outputs/system_profiler__SPSoftwareDataType__-xml');
  const text = fs.existsSync(recording) ? fs.readFileSync(recording, 'utf8') : '';
  const match = text.match(/<key>os_version<\/key>\s*<string>[^0-9<]*([0-9][0-9.]*)/);
  return match ? match[1] : FALLBACK_MAC_OS_VERSION;
}

/** Environment of the station: the sample machine's tools first on the search path. */
function stationEnv({ display, machine, resourceDir, workDir, presentMac, extraEnv }) {
  const bin = path.join(machinesDir, machine, 'bin');
  if (!fs.existsSync(bin)) throw new Error(`no sample machine ${machine} (${bin})`);
  const env = {
    ...process.env,
    DISPLAY: display,
    PATH: `${bin}:${process.env.PATH}`,
    KELVRA_TOOL_DIR: bin,
    KELVRA_RESOURCE_DIR: resourceDir,
    XDG_DATA_HOME: path.join(workDir, 'xdg'),
  };
  delete env.KELVRA_OS_TYPE;
  delete env.KELVRA_OS_VERSION;
  if (presentMac) Object.assign(env, { KELVRA_OS_TYPE: 'Darwin', KELVRA_OS_VERSION: machineOsVersion(machine) });
  return { ...env, ...extraEnv };
}

/** When a process started, in clock ticks since boot (null when it is gone): tells a PID's reuse. */
function startTicks(pid) {
  try {
    const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
    return Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[19]);
  } catch {
    return null;
  }
}

/**
 * Wall-clock time of the machine's boot in ms since 1970, to about 10 ms: now less the time
 * since boot. (The kernel's own `btime` is cut to whole seconds, which puts every start up
 * to a second too early.)
 */
export function bootMs() {
  return Date.now() - Number(fs.readFileSync('/proc/uptime', 'utf8').split(' ')[0]) * 1000;
}

/** Wall-clock start of a process in milliseconds since 1970 (10 ms resolution). */
export function processStartMs(pid) {
  return bootMs() + startTicks(pid) * 10;
}

// The page function runs with its arguments; its result (or rejection text) comes back. The
// source is part of the script itself: the pages' content policy forbids eval.
const pageCall = (fn) => `
  const done = arguments[arguments.length - 1];
  const args = Array.prototype.slice.call(arguments, 0, -1);
  const body = (${fn.toString()});
  Promise.resolve().then(() => body(...args)).then(
    (value) => done({ ok: true, value: value === undefined ? null : value }),
    (e) => done({ ok: false, error: e instanceof Error ? e.message : String(e) }));`;

export class Station {
  /**
   * Starts the program through WebKitWebDriver. `prepare(resourceDir)` may seed the resource
   * folder before the start; `presentMac: false` leaves out the OS overrides; `env(dir)` returns
   * further variables for the station (dir: its own work folder).
   */
  static async start({ display, workDir, machine = 'intel-t2-mbp16', presentMac = true, prepare, env: moreEnv }) {
    const dir = fs.mkdtempSync(path.join(workDir, `station-${machine}-`));
    const resourceDir = path.join(dir, 'resources');
    fs.mkdirSync(resourceDir, { recursive: true });
    if (prepare) await prepare(resourceDir);
    const port = await freePort();
    const env = stationEnv({ display, machine, resourceDir, workDir: dir, presentMac, extraEnv: moreEnv ? moreEnv(dir) : {} });
    const driverLog = path.join(dir, 'driver-and-station.log');
    const driverProc = startProcess('WebKitWebDriver', [`--port=${port}`], { env, logFile: driverLog });
    const station = new Station({ display, dir, resourceDir, driverProc, driverLog, machine });
    try {
      await waitFor(
        async () => {
          if (!driverProc.running) throw waitEnded(`WebKitWebDriver ended: ${fs.readFileSync(driverLog, 'utf8').slice(-500)}`);
          return (await fetch(`http://127.0.0.1:${port}/status`)).ok;
        },
        { timeoutMs: 10000, what: 'WebKitWebDriver' },
      );
      const capabilities = new Capabilities({
        'webkitgtk:browserOptions': { binary: stationProgram, args: ['--automation'] },
      });
      const sessionLimit = scaled(60000);
      let timer;
      station.driver = await Promise.race([
        WebDriver.createSession(new http.Executor(new http.HttpClient(`http://127.0.0.1:${port}`)), capabilities),
        new Promise((_, reject) => {
          timer = setTimeout(() => reject(new Error(`no WebDriver session (the station did not start) in ${sessionLimit} ms`)), sessionLimit);
        }),
      ]).finally(() => clearTimeout(timer));
      await station.driver.manage().setTimeouts({ script: scaled(30000), pageLoad: scaled(30000) });
      station.pid = descendants(driverProc.pid).find((pid) => processName(pid) === 'kelvra') ?? null;
      station.startTicks = station.pid ? startTicks(station.pid) : null;
      return station;
    } catch (e) {
      e.station = station;
      throw e;
    }
  }

  constructor({ display, dir, resourceDir, driverProc, driverLog, machine }) {
    Object.assign(this, { display, dir, resourceDir, driverProc, driverLog, machine });
    this.handles = new Map();
  }

  get logFile() {
    return path.join(this.resourceDir, 'log/output.log');
  }

  logText() {
    return fs.existsSync(this.logFile) ? fs.readFileSync(this.logFile, 'utf8') : '';
  }

  /** The WebDriver handle of the window with this label (the page's own `currentLabel`). */
  async handleOf(label) {
    const handles = await this.driver.getAllWindowHandles();
    if (this.handles.has(label) && handles.includes(this.handles.get(label))) return this.handles.get(label);
    for (const handle of handles) {
      if ([...this.handles.values()].includes(handle)) continue;
      await this.driver.switchTo().window(handle);
      const own = await this.driver.executeScript('return window.__KELVRA__ ? window.__KELVRA__.windows.currentLabel : null');
      if (own) this.handles.set(own, handle);
      if (own === label) return handle;
    }
    return null;
  }

  async switchTo(label) {
    const handle = await waitFor(() => this.handleOf(label), { timeoutMs: 15000, what: `window ${label}` });
    await this.driver.switchTo().window(handle);
  }

  /**
   * Runs `fn(...args)` in the page of window `label` (fn is sent as source: no closures) and
   * returns { ok, value } or { ok: false, error } with the rejection text.
   */
  async page(label, fn, ...args) {
    await this.switchTo(label);
    return this.driver.executeAsyncScript(pageCall(fn), ...args);
  }

  /** Like page(), but the call must succeed; returns its value. */
  async pageValue(label, fn, ...args) {
    const result = await this.page(label, fn, ...args);
    if (!result.ok) throw new Error(`page call in ${label} failed: ${result.error}`);
    return result.value;
  }

  /** A back-end command invoked from the page of `label`: { ok, value } or { ok: false, error }. */
  invoke(label, command, args) {
    return this.page(label, (c, a) => window.__KELVRA__.invoke(c, a === null ? undefined : a), command, args ?? null);
  }

  /**
   * Whether the station and its driver still run, and for one that ended how it ended: the
   * driver's exit status, the kernel's lines about the station (a crash writes no log line).
   */
  processReport() {
    const driver = this.driverProc.exitStatus;
    const lines = [`WebKitWebDriver ${this.driverProc.pid}: ${driver ? `ended (code ${driver.code}, signal ${driver.signal})` : 'running'}`];
    if (!this.pid) return [...lines, 'station: its process was not found at the start'].join('\n');
    const state = processState(this.pid);
    if (state && state !== 'Z') return [...lines, `station ${this.pid}: running`].join('\n');
    const kernel = kernelLinesAbout(this.pid, (this.startTicks ?? 0) / 100);
    lines.push(`station ${this.pid}: ended${state === 'Z' ? ' (not yet reaped)' : ''}`);
    lines.push(kernel ? `kernel log:\n${kernel}` : 'kernel log: nothing about it (or unreadable)');
    return lines.join('\n');
  }

  /** The station's windows as the X server sees them. */
  windows() {
    return stationWindows(this.display);
  }

  /** Ends the session (which closes every window and ends the program), then the driver. */
  async stop() {
    // The program and its web processes, known before the driver ends (they are its descendants).
    const programs = descendants(this.driverProc.pid).map((pid) => ({ pid, since: startTicks(pid) }));
    if (this.driver) {
      await Promise.race([this.driver.quit().catch(() => undefined), sleep(10000)]);
      this.driver = null;
    }
    // Deleting the session fails when the driver's current window is gone: end it by PID then.
    for (const [signal, graceMs] of [[null, 3000], ['SIGTERM', 3000], ['SIGKILL', 3000]]) {
      if (!this.pid || !isAlive(this.pid)) break;
      if (signal) process.kill(this.pid, signal);
      await waitFor(() => !isAlive(this.pid), { timeoutMs: graceMs, what: 'the station to end' }).catch(() => undefined);
    }
    await this.driverProc.stop();
    // Whatever is left of them (a start that failed before the session, a web process that
    // outlived its program) is ended by PID, only if it still is one of ours.
    for (const { pid, since } of programs) {
      if (since !== null && startTicks(pid) === since) {
        try {
          process.kill(pid, 'SIGKILL');
        } catch {
          // gone meanwhile
        }
      }
    }
  }
}
