// A virtual X screen (Xvfb on a free display number) with the openbox window manager.
import { execFileSync, spawn } from 'node:child_process';
import { startProcess, waitFor } from './processes.js';

export const SCREEN = { width: 1920, height: 1080 };

function startXvfb(size) {
  return new Promise((resolve, reject) => {
    const child = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${size.width}x${size.height}x24`, '-nolisten', 'tcp'], {
      stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
    });
    let text = '';
    const timer = setTimeout(() => reject(new Error('Xvfb did not report its display in 10 s')), 10000);
    child.once('error', (e) => {
      clearTimeout(timer);
      reject(e);
    });
    child.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) {
        clearTimeout(timer);
        resolve({ child, display: `:${text.trim()}` });
      }
    });
  });
}

function hasWindowManager(display) {
  try {
    return execFileSync('xprop', ['-root', '_NET_SUPPORTING_WM_CHECK'], { env: { ...process.env, DISPLAY: display } })
      .toString()
      .includes('window id');
  } catch {
    return false;
  }
}

/** Starts Xvfb (of `size`, default `SCREEN`) and openbox; `stop()` ends both by their PIDs. */
export async function startDisplay(size = SCREEN) {
  const { child, display } = await startXvfb(size);
  const xvfbExited = new Promise((r) => child.once('exit', r));
  const openbox = startProcess('openbox', ['--sm-disable'], { env: { ...process.env, DISPLAY: display } });
  await waitFor(() => hasWindowManager(display), { timeoutMs: 10000, what: 'openbox' });
  return {
    display,
    async stop() {
      await openbox.stop();
      child.kill('SIGTERM');
      await xvfbExited;
    },
  };
}
