// The report flow from outside: sample-machine copies whose recordings a test may change,
// the "生成质检APP报告" button, the report-code dialog decoded from a real screenshot with
// zbarimg, and what the gateway stand-in received and stored.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { machinesDir, repoRoot } from './paths.js';
import { scaled, waitFor } from './processes.js';
import { windowPicture } from './x11.js';

export const CREATE_REPORT = '生成质检APP报告';
export const CREATE_REPORT_PATH = '/opt-app-service/create-report';

/**
 * A copy of a sample machine under `workDir` whose recordings `edit(outputsDir)` may change,
 * before the start or while the station runs. Returns the machine name to start the station
 * with (relative to the machines folder) and the copy's outputs folder.
 */
export function machineCopy(workDir, machine, edit) {
  const root = fs.mkdtempSync(path.join(workDir, 'machines-'));
  const copy = path.join(root, 'machines', machine);
  fs.mkdirSync(path.dirname(copy), { recursive: true });
  fs.cpSync(path.join(machinesDir, machine), copy, { recursive: true, verbatimSymlinks: true });
  // The tools are links to ../../../tool-stub, as in the repository.
  fs.symlinkSync(path.join(repoRoot, 'samples/tool-stub'), path.join(root, 'tool-stub'));
  const outputs = path.join(copy, 'outputs');
  if (edit) edit(outputs);
  return { name: path.relative(machinesDir, copy), outputs };
}

/** Replaces a text in one recording of a machine copy. */
export function editRecording(outputs, file, from, to) {
  const target = path.join(outputs, file);
  const text = fs.readFileSync(target, 'utf8');
  if (!text.includes(from)) throw new Error(`${file} holds no ${from}`);
  fs.writeFileSync(target, text.split(from).join(to));
}

/** Copies one recording from another sample machine into a machine copy. */
export function recordingFrom(outputs, machine, file) {
  fs.copyFileSync(path.join(machinesDir, machine, 'outputs', file), path.join(outputs, file));
}

/** The stand-in's test API. */
export function simApi(gateway) {
  const call = async (route, body) => {
    const reply = await fetch(`${gateway.baseUrl}/__sim${route}`, {
      method: body === undefined ? 'GET' : 'POST',
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    return reply.json();
  };
  return {
    reset: () => call('/reset', {}),
    fault: (fault) => call('/faults', fault),
    reports: () => call('/reports'),
    logs: () => call('/logs'),
    cards: () => call('/cards'),
    /** Bodies of the create-report requests received, in order. */
    async createReportBodies() {
      const requests = await call(`/requests?path=${encodeURIComponent(CREATE_REPORT_PATH)}`);
      return requests.map((request) => request.body);
    },
  };
}

const PRODUCT_PROMPT = '请选择型号名称';

/** Whether the product dialog (several products match) is open. */
export const productOffered = (station) => station.pageValue('main', (prompt) => document.body.innerText.includes(prompt), PRODUCT_PROMPT);

/**
 * Picks the first product of the open product dialog and confirms it with the pointer, as
 * the inspector does where several products match; false when no product dialog is open.
 */
export async function chooseOfferedProduct(station) {
  if (!(await productOffered(station))) return false;
  await station.switchTo('main');
  const { By } = await import('selenium-webdriver');
  const [option] = await station.driver.findElements(By.css('[role="dialog"] [role="radio"], [role="dialog"] input[type="radio"]'));
  if (!option) return false;
  await option.click();
  await (await station.driver.findElement(By.xpath('//*[@role="dialog"]//button[normalize-space(.)="确定"]'))).click();
  await waitFor(async () => !(await productOffered(station)), { what: 'the product dialog to close' });
  return true;
}

/** Acknowledges ("知道了") every open tip of the main window (start-up tips, a failed product match); returns their titles. */
export const dismissTips = (station) =>
  station.pageValue('main', () =>
    [...document.querySelectorAll('[role="dialog"]')]
      .map((dialog) => {
        const button = [...dialog.querySelectorAll('button')].find((b) => b.textContent.trim() === '知道了');
        if (!button) return null;
        const title = dialog.querySelector('.kv-dialog-title')?.textContent ?? '';
        button.click();
        return title;
      })
      .filter((title) => title !== null),
  );

/**
 * Brings the main window to its item list as the inspector does: picks the first product
 * where several match and acknowledges the tips. Resolves once the items are shown, the
 * automatic items have their results and no tip came for a second after that (the tips
 * follow the results).
 */
export async function waitForItems(station, timeoutMs = 30000) {
  // A second on a quiet machine; a busy one is slower to show what follows the results.
  const quietMs = scaled(1000);
  let quietSince = null;
  return waitFor(
    async () => {
      const busy = (await chooseOfferedProduct(station)) || (await dismissTips(station)).length > 0;
      const ready =
        !busy &&
        (await station.pageValue('main', () => {
          const cards = [...document.querySelectorAll('.kv-item-card')];
          const automaticDone =
            cards.length > 0 &&
            cards.every((card) => card.dataset.open !== 'true' || card.classList.contains('kv-item-card-testable') || card.dataset.result !== '0');
          return automaticDone && document.querySelector('.kv-item-footer button') !== null;
        }));
      if (!ready) quietSince = null;
      else quietSince ??= Date.now();
      return quietSince !== null && Date.now() - quietSince >= quietMs;
    },
    { timeoutMs, intervalMs: 200, what: 'the product, its items and their automatic results' },
  );
}

/** Switches the item cards with these codes on or off (those already so are left); returns the codes switched. */
export function switchItems(station, codes, on) {
  return station.pageValue(
    'main',
    (list, wanted) =>
      list.filter((code) => {
        const toggle = document.querySelector(`.kv-item-card[data-code="${code}"] [role="switch"]`);
        if (!toggle || (toggle.getAttribute('aria-checked') === 'true') === wanted) return false;
        toggle.click();
        return true;
      }),
    codes,
    on,
  );
}

/** The codes of the open interactive cards. */
export const openInteractiveItems = (station) =>
  station.pageValue('main', () => [...document.querySelectorAll('.kv-item-card-testable')].map((card) => card.dataset.code));

/** Waits until the main window offers the report button (every open interactive item has a result), its tips closed. */
export async function waitForReportButton(station, timeoutMs = 30000) {
  const ready = await waitFor(
    async () => {
      const ready = await station.pageValue('main', (text) => {
        const button = [...document.querySelectorAll('button')].find((node) => node.textContent.trim() === text);
        return Boolean(button && button.offsetParent !== null);
      }, CREATE_REPORT);
      return ready || null;
    },
    { timeoutMs, intervalMs: 200, what: 'the report button' },
  );
  await dismissTips(station); // the one-shot tips still open (e.g. a machine locked to its owner)
  return ready;
}

/**
 * Gets the report button without interactive tests: the item list, then every open
 * interactive card switched off, as the inspector may.
 */
export async function readyWithoutInteractiveTests(station) {
  await waitForItems(station);
  await switchItems(station, await openInteractiveItems(station), false);
  await waitForReportButton(station);
}

/**
 * Hands results to the main window as the inspection window does when its tests end
 * (`inspectionComplete`): entries { code, result, screenShot?, micSoundFile? }.
 */
export function sendResults(station, entries) {
  return station.pageValue('main', (list) => window.__KELVRA__.emitTo('main', 'inspectionComplete', list).then(() => true), entries);
}

/** Clicks a button of the main window by its text, as the inspector does. */
export async function clickButton(station, text) {
  await station.switchTo('main');
  const { By } = await import('selenium-webdriver');
  const button = await station.driver.findElement(By.xpath(`//button[normalize-space(.)="${text}"]`));
  await button.click();
}

/** The number of the open report-code dialog once both symbols are drawn, else null. */
export function shownReportNumber(station) {
  return station.pageValue('main', () => {
    const barcode = document.querySelector('[data-testid="report-barcode"]');
    const qr = document.querySelector('[data-testid="report-qr"] svg');
    return barcode && qr && barcode.querySelector('rect, path') ? barcode.getAttribute('data-value') : null;
  });
}

export function waitForReportNumber(station, timeoutMs = 30000) {
  return waitFor(() => shownReportNumber(station), { timeoutMs, intervalMs: 50, what: 'the report-code dialog' });
}

/** Texts of the toasts on screen. */
export function toasts(station) {
  return station.pageValue('main', () => [...document.querySelectorAll('.kv-toast')].map((node) => node.textContent));
}

/** The main window's X id. */
export function mainWindowId(station) {
  const main = station.windows().find((w) => w.label === 'main' && w.viewable);
  if (!main) throw new Error('the main window is not on screen');
  return main.id;
}

/** A real screenshot of the main window as the screen shows it. */
export function screenshotMain(station, file) {
  return windowPicture(station.display, mainWindowId(station)).savePng(file);
}

/** The symbols zbarimg finds in an image: { 'QR-Code': [...], 'CODE-128': [...] }. */
export function decodeSymbols(file) {
  let output = '';
  try {
    output = execFileSync('zbarimg', ['-q', file], { timeout: 30000 }).toString();
  } catch (error) {
    output = error.stdout ? error.stdout.toString() : '';
  }
  const found = {};
  for (const line of output.split('\n').filter(Boolean)) {
    const at = line.indexOf(':');
    (found[line.slice(0, at)] ??= []).push(line.slice(at + 1));
  }
  return found;
}

/** Width and height of a PNG from its header; throws when the bytes are not a PNG. */
export function pngSize(bytes) {
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  if (bytes.length < 24 || !bytes.subarray(0, 8).equals(signature)) throw new Error('not a PNG');
  return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) };
}

/** The bytes of an object the stand-in stores, by its public URL. */
export async function storedObject(url) {
  const reply = await fetch(url);
  if (!reply.ok) throw new Error(`${url}: HTTP ${reply.status}`);
  return Buffer.from(await reply.arrayBuffer());
}
