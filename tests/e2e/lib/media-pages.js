// Opens the inspection window on one media test page as the main window does (create the
// window, wait for its ready signal, send the start data), with a hook between the ready
// signal and the start data, and collects the results the window sends back.
import { waitFor } from './processes.js';

const WINDOW_OPTIONS = { decorations: false, alwaysOnTop: true, fullscreen: true, focus: true, resizable: false };

/**
 * Creates the `inspection` window at `url`. `beforeStart(station)` runs once the window
 * listens and before its start data goes out: the page is not mounted yet, so it can prepare
 * the page's environment (e.g. a refused device). Results arrive in `collectedResults`.
 */
export async function openTestPage(station, { url, code, title = '检测 1/1', needScreenShot, beforeStart }) {
  await station.pageValue('main', async (options) => {
    window.__e2eResults = [];
    window.__e2eReady = false;
    await window.__KELVRA__.listen('inspectionComplete', (e) => window.__e2eResults.push(e.payload));
    await window.__KELVRA__.listen('inspectionReady', () => (window.__e2eReady = true));
    await window.__KELVRA__.windows.createWindow('inspection', options);
    return true;
  }, { url, ...WINDOW_OPTIONS });
  await waitFor(() => station.pageValue('main', () => window.__e2eReady), { timeoutMs: 20000, what: 'the inspection window ready' });
  if (beforeStart) await beforeStart(station);
  await sendStart(station, { url, code, title, needScreenShot });
}

/** Sends start data to the open inspection window (a new page when the url differs). */
export async function sendStart(station, { url, code, title = '检测 1/1', needScreenShot }) {
  const start = { title, url, code, needScreenShot, inspectionItems: null };
  await station.pageValue('main', (data) => window.__KELVRA__.emitTo('inspection', 'inspectionStart', data), start);
}

/** The result lists received so far by the main window. */
export function collectedResults(station) {
  return station.pageValue('main', () => window.__e2eResults);
}
