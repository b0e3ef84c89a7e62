// The inspection window driven from the main window's page, real input through xdotool,
// and screenshots of the inspection window for review.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { artifactsDir } from './paths.js';
import { waitFor } from './processes.js';

/** Runs xdotool on the station's display. */
export function xdo(display, args) {
  return execFileSync('xdotool', args, { env: { ...process.env, DISPLAY: display }, timeout: 30000 }).toString();
}

/** Gives the window with this label the X focus (the page's keyboard focus follows). */
export async function focusWindow(station, label) {
  const win = await waitFor(() => station.windows().find((w) => w.label === label && w.viewable), { what: `window ${label} shown` });
  await waitFor(
    () => {
      xdo(station.display, ['windowactivate', String(win.id)]);
      xdo(station.display, ['windowfocus', String(win.id)]);
      return station.pageValue(label, () => document.hasFocus());
    },
    { intervalMs: 300, what: `${label} focused` },
  );
  return win;
}

// Sent as source into the main window's page: opens the inspection window with the
// start data once its page listens, the way the station's own opener does.
const openInPage = async (data) => {
  const bridge = window.__KELVRA__;
  await bridge.windows.close('inspection').catch(() => undefined);
  await new Promise((r) => setTimeout(r, 300));
  let ready;
  const readySignal = new Promise((r) => (ready = r));
  const stop = await bridge.listen('inspectionReady', () => ready());
  await bridge.windows.createWindow('inspection', {
    url: data.url,
    decorations: false,
    alwaysOnTop: true,
    fullscreen: true,
    focus: true,
    resizable: false,
  });
  await readySignal;
  stop();
  await bridge.emitTo('inspection', 'inspectionStart', data);
  return true;
};

/** Opens a test page directly with the given start data (no series around it). */
export async function openTestPage(station, data) {
  await station.pageValue('main', openInPage, { title: 'title', inspectionItems: null, ...data });
  await waitFor(() => station.pageValue('inspection', () => document.querySelector('.kv-inspection') !== null), {
    timeoutMs: 15000,
    what: `${data.url} shown`,
  });
}

/**
 * A screenshot of the screen (the full-screen inspection window covers it) saved under the e2e
 * artifacts; taken by the X server, since WebDriver's screenshot of a run-time window can block.
 */
export async function saveWindowShot(station, label, name) {
  await waitFor(() => station.windows().some((w) => w.label === label && w.viewable), { what: `window ${label} shown` });
  const folder = path.join(artifactsDir, 'inspection');
  fs.mkdirSync(folder, { recursive: true });
  const file = path.join(folder, `${name}.png`);
  execFileSync('import', ['-window', 'root', file], { env: { ...process.env, DISPLAY: station.display }, timeout: 30000 });
  return file;
}

/** The centre of the first element matching the selector, in window (= screen) coordinates. */
export function centreOf(station, label, selector) {
  return station.pageValue(
    label,
    (s) => {
      const box = document.querySelector(s).getBoundingClientRect();
      return { x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2), box: box.toJSON() };
    },
    selector,
  );
}

/** Whether the station log holds a line with this text after the given count of lines. */
export function logLinesWith(station, text) {
  return station.logText().split('\n').filter((line) => line.includes(text));
}
