// Child processes the tests start and end themselves (by PID), free ports, polling.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';

/** Polls `check` until it returns a truthy value; rejects after `timeoutMs` naming `what`. */
export async function waitFor(check, { timeoutMs = 10000, intervalMs = 50, what = 'condition' } = {}) {
  const end = Date.now() + timeoutMs;
  let lastError;
  for (;;) {
    try {
      const value = await check();
      if (value) return value;
    } catch (e) {
      lastError = e;
    }
    if (Date.now() > end) {
      throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}${lastError ? `: ${lastError.message}` : ''}`);
    }
    await new Promise((r) => setTimeout(r, intervalMs));
  }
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

/**
 * Starts a program with its output appended to `logFile`. The handle's `stop()` ends it by
 * its PID (SIGTERM, then SIGKILL after a grace period) and waits for it.
 */
export function startProcess(command, args, { env = process.env, logFile, stdio } = {}) {
  const out = logFile ? fs.openSync(logFile, 'a') : 'ignore';
  const child = spawn(command, args, { env, stdio: stdio ?? ['ignore', out, out] });
  if (logFile) fs.closeSync(out);
  const exited = new Promise((resolve) => {
    child.once('exit', (code, signal) => resolve({ code, signal }));
    child.once('error', (error) => resolve({ code: null, signal: null, error }));
  });
  let finished = false;
  exited.then(() => (finished = true));
  return {
    child,
    pid: child.pid,
    exited,
    get running() {
      return !finished;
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
