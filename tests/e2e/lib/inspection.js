// The inspection window driven from the main window's page, real input through xdotool,
// and screenshots of the inspection window for review.
import path from 'node:path';
import { artifactsDir } from './paths.js';
import { scaled, waitFor } from './processes.js';
import { X_CLIENT_TIMEOUT_MS, xClient } from './x-client.js';
import { screenPicture } from './x11.js';

/**
 * Runs xdotool on the station's display. Its limit is an X client's plus the pauses it is
 * asked to make between keys (`--delay`), stretched by the machine's load.
 */
export function xdo(display, args) {
  const delayAt = args.indexOf('--delay');
  const pausesMs = delayAt < 0 ? 0 : Number(args[delayAt + 1]) * (args.length - delayAt - 2);
  return xClient(display, 'xdotool', args, { timeoutMs: scaled(X_CLIENT_TIMEOUT_MS + pausesMs) });
}

// In the page: keeps the last pointer position the window saw in window.__e2ePointer (once).
const followPointer = () => {
  if (!window.__e2ePointer) {
    window.__e2ePointer = { x: null, y: null };
    window.addEventListener('mousemove', (e) => (window.__e2ePointer = { x: e.clientX, y: e.clientY }), true);
  }
  return window.__e2ePointer;
};

/**
 * Moves the pointer to (x, y) of the screen and waits until the page of `label` (a window
 * covering the screen) has seen it there. A web view passes on only the newest of the pointer
 * movements waiting for it, so moves sent faster than a busy page takes them are lost.
 */
export async function movePointerSeen(station, label, x, y) {
  const [atX, atY] = [Math.round(x), Math.round(y)];
  const near = (p) => p.x !== null && Math.abs(p.x - atX) <= 1 && Math.abs(p.y - atY) <= 1;
  if (near(await station.pageValue(label, followPointer))) return;
  // A move to where the pointer already is makes no event: it goes aside first.
  const [, x0, y0] = xdo(station.display, ['getmouselocation']).match(/x:(-?\d+) y:(-?\d+)/) ?? [];
  if (Number(x0) === atX && Number(y0) === atY) xdo(station.display, ['mousemove', String(atX + 3), String(atY + 3)]);
  xdo(station.display, ['mousemove', String(atX), String(atY)]);
  await waitFor(async () => near(await station.pageValue(label, followPointer)), { intervalMs: 20, what: `the pointer at ${atX},${atY} seen in ${label}` });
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

// The opener's waits: for the old window's end the station's own (then creation goes ahead;
// refused while the old window lingers, it is tried again once that is gone, within the
// longest wait), for the new page's ready signal a time-out.
const GONE_FALLBACK_MS = 100;
const GONE_LONGEST_MS = 2000;
const READY_TIMEOUT_MS = 15000;

// Sent as source into the main window's page: the station's own opener (close the old window
// and wait for its end, create the new one, send the start data once its page listens; `send`
// false stops before sending). Resolves to the epoch time the opening started.
const openInPage = async (data, send, [goneFallbackMs, goneLongestMs, readyTimeoutMs]) => {
  const bridge = window.__KELVRA__;
  const started = performance.timeOrigin + performance.now();
  const within = (ms) => new Promise((r) => setTimeout(r, ms));
  let gone;
  const goneSignal = new Promise((r) => (gone = r));
  const stopGone = await bridge.windows.onDestroyed((label) => label === 'inspection' && gone());
  const closed = await bridge.windows.close('inspection').then(() => true, () => false);
  if (closed) await Promise.race([goneSignal, within(goneFallbackMs)]);
  let ready;
  const readySignal = new Promise((r) => (ready = r));
  const stopReady = await bridge.listen('inspectionReady', () => ready(true));
  const options = { url: data.url, decorations: false, alwaysOnTop: true, fullscreen: true, focus: true, resizable: false };
  const create = () => bridge.windows.createWindow('inspection', options);
  await create().catch(async () => {
    await Promise.race([goneSignal, within(goneLongestMs)]);
    await create();
  });
  stopGone();
  const listens = await Promise.race([readySignal, within(readyTimeoutMs).then(() => false)]);
  stopReady();
  if (!listens) throw new Error(`the inspection page at ${data.url} never signalled that it listens`);
  if (send) await bridge.emitTo('inspection', 'inspectionStart', data);
  return started;
};

/**
 * Opens a test page directly with the given start data (no series around it) and waits until
 * it is shown. `beforeStart(station)` runs once the new page listens and before its start data
 * goes out (the test page is not mounted yet). Resolves to the epoch time the opening started.
 */
export async function openTestPage(station, data, { beforeStart } = {}) {
  // The main page's own splash hand-over, a second after it first shows, raises the main window
  // and so takes the keyboard from a test window opened before it (an inspector cannot open one
  // earlier: the main window is hidden until then).
  await waitFor(() => /wrappedInvoke outputRes -> close_splashscreen/.test(station.logText()), { what: "the main page's splash hand-over" });
  const start = { title: 'title', inspectionItems: null, ...data };
  const started = await station.pageValue('main', openInPage, start, !beforeStart, [GONE_FALLBACK_MS, GONE_LONGEST_MS, scaled(READY_TIMEOUT_MS)]);
  if (beforeStart) {
    await beforeStart(station);
    await station.pageValue('main', (d) => window.__KELVRA__.emitTo('inspection', 'inspectionStart', d), start);
  }
  await waitFor(() => station.pageValue('inspection', () => document.querySelector('.kv-inspection') !== null), {
    timeoutMs: 15000,
    what: `${data.url} shown`,
  });
  return started;
}

/**
 * A screenshot of the screen (the full-screen inspection window covers it) saved under the e2e
 * artifacts; read from the screen's frame buffer, since WebDriver's screenshot of a run-time
 * window can block.
 */
export async function saveWindowShot(station, label, name) {
  await waitFor(() => station.windows().some((w) => w.label === label && w.viewable), { what: `window ${label} shown` });
  return screenPicture(station.display).savePng(path.join(artifactsDir, 'inspection', `${name}.png`));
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
