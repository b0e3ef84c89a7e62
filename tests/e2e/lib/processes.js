// Child processes the tests start and end themselves (by PID), free ports, polling.
// Every process started here is on a list until it has ended: `endAllStarted()` ends the ones
// left (with their descendants), and does so by itself when the test process exits or is told
// to end, so that no failure path leaves an Xvfb or a station behind.
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';

/**
 * How much slower than an idle machine this one is now: the one-minute load per core, at
 * least 1 and at most 8 (KELVRA_E2E_TIME_SCALE sets it instead). Waits for a signal scale
 * their time limits by it, so a busy machine stretches them instead of failing the tests.
 */
export function loadFactor() {
  const fixed = Number(process.env.KELVRA_E2E_TIME_SCALE);
  if (fixed > 0) return fixed;
  const perCore = os.loadavg()[0] / Math.max(1, os.cpus().length);
  return Math.min(8, Math.max(1, perCore));
}

/** A time limit for an idle machine, stretched by the current load. */
export const scaled = (ms) => Math.round(ms * loadFactor());

/**
 * Polls `check` until it returns a truthy value; rejects naming `what` when it has not after
 * `timeoutMs` (stretched by the machine's load, see loadFactor). `failIf` may throw to end
 * the wait early, for example when the process being waited for has ended.
 */
export async function waitFor(check, { timeoutMs = 10000, intervalMs = 50, what = 'condition' } = {}) {
  const limit = scaled(timeoutMs);
  const end = Date.now() + limit;
  let lastError;
  for (;;) {
    try {
      const value = await check();
      if (value) return value;
    } catch (e) {
      if (e && e.endsWait) throw e;
      lastError = e;
    }
    if (Date.now() > end) {
      throw new Error(`timed out after ${limit} ms waiting for ${what}${lastError ? `: ${lastError.message}` : ''}`);
    }
    await new Promise((r) => setTimeout(r, intervalMs));
  }
}

/**
 * Reads `read` until `done(value)` holds or `timeoutMs` (stretched by load) has passed, and
 * returns the last value read either way, so that the caller's assertion shows what was seen.
 * For effects of input events: a tool that sends an event returns before the page handled it.
 */
export async function settledValue(read, done, { timeoutMs = 2000, intervalMs = 30 } = {}) {
  let value;
  await waitFor(async () => done((value = await read())), { timeoutMs, intervalMs }).catch(() => undefined);
  return value;
}

/** An error that ends a waitFor at once (the awaited thing can no longer happen). */
export function waitEnded(message) {
  const error = new Error(message);
  error.endsWait = true;
  return error;
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/** A TCP port on 127.0.0.1 that was free a moment ago. */
export function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// Processes started and not yet seen to end: pid -> short description.
const started = new Map();

/** Puts a child process on the list of started ones until it ends. */
export function trackChild(child, description) {
  if (!child.pid) return;
  started.set(child.pid, description);
  child.once('exit', () => started.delete(child.pid));
}

/**
 * Ends every started process still running, with its descendants (a station started by
 * WebKitWebDriver is the driver's child), at once with SIGKILL. Synchronous: usable on exit.
 * Returns what it ended.
 */
export function endAllStarted() {
  const ended = [];
  const pids = [];
  for (const [pid, description] of started) {
    pids.push(...descendants(pid), pid);
    ended.push(`${description} (${pid})`);
  }
  for (const pid of pids) {
    try {
      process.kill(pid, 'SIGKILL');
    } catch {
      // already gone
    }
  }
  started.clear();
  return ended;
}

process.once('exit', () => endAllStarted());
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
  process.once(signal, () => {
    const ended = endAllStarted();
    if (ended.length) process.stderr.write(`e2e: ${signal}: ended ${ended.join(', ')}\n`);
    process.exit(128 + os.constants.signals[signal]);
  });
}

/**
 * Starts a program with its output appended to `logFile`. The handle's `stop()` ends it by
 * its PID (SIGTERM, then SIGKILL after a grace period) and waits for it.
 */
export function startProcess(command, args, { env = process.env, logFile, stdio } = {}) {
  const out = logFile ? fs.openSync(logFile, 'a') : 'ignore';
  const child = spawn(command, args, { env, stdio: stdio ?? ['ignore', out, out] });
  if (logFile) fs.closeSync(out);
  trackChild(child, command);
  const exited = new Promise((resolve) => {
    child.once('exit', (code, signal) => resolve({ code, signal }));
    child.once('error', (error) => resolve({ code: null, signal: null, error }));
  });
  let finished = false;
  let exitStatus = null;
  exited.then((status) => {
    finished = true;
    exitStatus = status;
  });
  return {
    child,
    pid: child.pid,
    exited,
    get running() {
      return !finished;
    },
    /** { code, signal } once it has ended, else null. */
    get exitStatus() {
      return exitStatus;
    },
    async stop(graceMs = 3000) {
      if (finished) return exited;
      child.kill('SIGTERM');
      const timer = setTimeout(() => !finished && child.kill('SIGKILL'), graceMs);
      const result = await exited;
      clearTimeout(timer);
      return result;
    },
  };
}

/** PIDs of every descendant of `pid` (children first), read from /proc. */
export function descendants(pid) {
  const result = [];
  const queue = [pid];
  while (queue.length) {
    const parent = queue.shift();
    let tasks = [];
    try {
      tasks = fs.readdirSync(`/proc/${parent}/task`);
    } catch {
      continue;
    }
    for (const task of tasks) {
      let children = '';
      try {
        children = fs.readFileSync(`/proc/${parent}/task/${task}/children`, 'utf8');
      } catch {
        continue;
      }
      for (const child of children.split(/\s+/).filter(Boolean).map(Number)) {
        if (!result.includes(child)) {
          result.push(child);
          queue.push(child);
        }
      }
    }
  }
  return result;
}

/** The short name of a process (from /proc/<pid>/comm), or null when it is gone. */
export function processName(pid) {
  try {
    return fs.readFileSync(`/proc/${pid}/comm`, 'utf8').trim();
  } catch {
    return null;
  }
}

export function isAlive(pid) {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
}

/** The state letter of a process (R, S, Z for ended but not yet reaped, ...), or null when it is gone. */
export function processState(pid) {
  try {
    const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
    return stat.slice(stat.lastIndexOf(')') + 2, stat.lastIndexOf(')') + 3);
  } catch {
    return null;
  }
}

/**
 * The kernel log's lines about this process (a segfault, the out-of-memory killer): what is
 * left of a process that died without a word. Lines older than `sinceBootS` (seconds since
 * boot: the process's start) are about an earlier holder of the PID. '' when there are none
 * or the log is unreadable.
 */
export function kernelLinesAbout(pid, sinceBootS = 0) {
  let text = '';
  try {
    text = execFileSync('dmesg', [], { stdio: ['ignore', 'pipe', 'ignore'], timeout: 5000 }).toString();
  } catch {
    return '';
  }
  const named = new RegExp(`\\[${pid}\\]|\\bprocess ${pid}\\b|\\bpid[ =]${pid}\\b`);
  return text
    .split('\n')
    .filter((line) => named.test(line) && Number((line.match(/^\[\s*([\d.]+)\]/) || [])[1] ?? 0) >= sinceBootS)
    .join('\n');
}
