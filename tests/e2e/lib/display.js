// A virtual X screen (Xvfb on a free display number) with the openbox window manager.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { scaled, startProcess, trackChild, waitEnded, waitFor } from './processes.js';
import { xClient } from './x-client.js';

export const SCREEN = { width: 1920, height: 1080 };

// The frame buffer file of each running display (Xvfb's -fbdir): screenshots read it instead
// of asking the X server (see screen-image.js).
const framebuffers = new Map();

/** The file holding the screen of a display this process started (XWD format). */
export function framebufferOf(display) {
  const file = framebuffers.get(display);
  if (!file) throw new Error(`no frame buffer file for the display ${display}`);
  return file;
}

/**
 * Starts Xvfb with its screen in a file under `fbDir`; resolves when it names its display,
 * rejects (with Xvfb ended) when it cannot.
 */
function startXvfb(size, fbDir) {
  return new Promise((resolve, reject) => {
    const args = ['-displayfd', '3', '-screen', '0', `${size.width}x${size.height}x24`, '-fbdir', fbDir, '-nolisten', 'tcp'];
    const child = spawn('Xvfb', args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
    trackChild(child, 'Xvfb');
    let text = '';
    let errors = '';
    const fail = (error) => {
      clearTimeout(timer);
      child.kill('SIGKILL');
      reject(error);
    };
    const limit = scaled(10000);
    const timer = setTimeout(() => fail(new Error(`Xvfb did not report its display in ${limit} ms: ${errors.slice(-500)}`)), limit);
    child.once('error', fail);
    child.once('exit', (code, signal) => fail(new Error(`Xvfb ended (${code ?? signal}) before naming its display: ${errors.slice(-500)}`)));
    child.stderr.on('data', (chunk) => (errors += chunk));
    child.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) {
        clearTimeout(timer);
        child.removeAllListeners('exit');
        child.removeAllListeners('error');
        child.stderr.removeAllListeners('data');
        child.stderr.resume();
        resolve({ child, display: `:${text.trim()}` });
      }
    });
  });
}

function hasWindowManager(display) {
  try {
    return xClient(display, 'xprop', ['-root', '_NET_SUPPORTING_WM_CHECK']).includes('window id');
  } catch {
    return false;
  }
}

/** Xvfb and openbox once; a failed start ends both and names openbox's last words. */
async function startDisplayOnce(size) {
  const fbDir = fs.mkdtempSync(path.join(os.tmpdir(), 'kelvra-screen-'));
  let started;
  try {
    started = await startXvfb(size, fbDir);
  } catch (e) {
    fs.rmSync(fbDir, { recursive: true, force: true });
    throw e;
  }
  const { child, display } = started;
  framebuffers.set(display, path.join(fbDir, 'Xvfb_screen0'));
  const xvfbExited = new Promise((r) => {
    if (child.exitCode !== null || child.signalCode !== null) r();
    else child.once('exit', r);
  });
  const stopXvfb = async () => {
    child.kill('SIGTERM');
    const timer = setTimeout(() => child.kill('SIGKILL'), 5000);
    await xvfbExited;
    clearTimeout(timer);
    framebuffers.delete(display);
    fs.rmSync(fbDir, { recursive: true, force: true });
  };
  const logFile = path.join(os.tmpdir(), `kelvra-openbox-${process.pid}-${display.slice(1)}.log`);
  const openbox = startProcess('openbox', ['--sm-disable'], { env: { ...process.env, DISPLAY: display }, logFile });
  try {
    // The window manager announces itself on the root window; a failed start ends the wait.
    await waitFor(
      () => {
        if (!openbox.running) throw waitEnded(`openbox ended before it managed the screen ${display}: ${readTail(logFile)}`);
        return hasWindowManager(display);
      },
      { timeoutMs: 10000, what: 'openbox' },
    );
  } catch (e) {
    await openbox.stop();
    await stopXvfb();
    throw e;
  } finally {
    fs.rmSync(logFile, { force: true });
  }
  return {
    display,
    async stop() {
      await openbox.stop();
      await stopXvfb();
    },
  };
}

function readTail(file) {
  try {
    return fs.readFileSync(file, 'utf8').slice(-500).trim() || '(no output)';
  } catch {
    return '(no output)';
  }
}

/**
 * Starts Xvfb (of `size`, default `SCREEN`) and openbox; `stop()` ends both by their PIDs. A
 * failed start ends both too. A window manager that gives up at once (seen now and then on a
 * loaded machine, when it meets a display that is still settling) gets a fresh display, up to
 * three times in all.
 */
export async function startDisplay(size = SCREEN) {
  let lastError;
  for (let attempt = 1; attempt <= 3; attempt += 1) {
    try {
      return await startDisplayOnce(size);
    } catch (e) {
      lastError = e;
      process.stderr.write(`e2e: display start ${attempt} failed: ${e.message}\n`);
    }
  }
  throw lastError;
}
