// One whole inspection as an inspector walks it, on the real station against the stand-in:
// splash, main window with the machine's facts, the product (chosen in the dialog where
// several match), the report through its gates, the report-code dialog. Used by the
// whole-inspection spec, the headless `make run` and the whole-inspection benchmark. Each
// step may leave screenshots of every window on screen; a step whose page the build does not
// have yet ends the tour there and is named in `missing`, with every step after it.
import fs from 'node:fs';
import path from 'node:path';
import { waitFor } from './processes.js';
import { CREATE_REPORT, clickButton, simApi, waitForReportNumber } from './report.js';
import { pixelAt, screenshotWindows } from './x11.js';
import { machinesDir } from './paths.js';

/** The steps after the main window, in the inspector's order. */
export const STEPS_AFTER_MAIN = [
  'facts in the information panel',
  'product matched (chosen in the product dialog where several match)',
  '"开始检测" and every open interactive test',
  '"生成质检APP报告" through its gates',
  'report-code dialog',
];

/** The golden reply of one command on a sample machine, parsed (null when there is none). */
export function goldenReply(machine, command) {
  const file = path.join(machinesDir, machine, 'expected', `${command}.json`);
  return fs.existsSync(file) ? JSON.parse(fs.readFileSync(file, 'utf8')) : null;
}

/** Screenshots of every visible window, numbered in tour order: `<nn>-<step>-<label>.png`. */
export function shooter(display, folder) {
  let count = 0;
  const shots = [];
  return {
    shots,
    shoot(step) {
      if (!folder) return;
      count += 1;
      const prefix = `${String(count).padStart(2, '0')}-${step}-`;
      const listing = screenshotWindows(display, folder, prefix);
      shots.push({ step, prefix, listing: listing.trim() });
    },
  };
}

// The splash page's background: before it is painted the window shows the view's default.
const SPLASH_BACKGROUND = '#23252b';

/** Waits until the splash has painted its page; false when it went before that. */
async function splashPainted(station) {
  return waitFor(
    () => {
      const splash = station.windows().find((w) => w.label === 'splashscreen' && w.viewable);
      if (!splash) return 'gone';
      return pixelAt(station.display, splash.id, 4, 4) === SPLASH_BACKGROUND && 'painted';
    },
    { timeoutMs: 15000, intervalMs: 100, what: 'the splash painted' },
  );
}

const mainIsPlaceholder = (station) =>
  station.pageValue('main', () => Boolean(document.querySelector('.kv-route-placeholder[data-page="main"]')));

const visibleText = (station) => station.pageValue('main', () => document.body.innerText);

/** The buttons of the main page with this text, shown. */
const hasButton = (station, text) =>
  station.pageValue('main', (t) => [...document.querySelectorAll('button')].some((b) => b.textContent.trim() === t && b.offsetParent !== null), text);

/** Picks the first product of the open product dialog and confirms it; false when none is open. */
async function chooseOfferedProduct(station) {
  return station.pageValue('main', () => {
    const dialog = [...document.querySelectorAll('[role="dialog"], .kv-dialog')].find((d) => d.innerText.includes('请选择型号名称'));
    if (!dialog) return false;
    const option = dialog.querySelector('input[type="radio"], [role="radio"]');
    if (!option) return false;
    option.click();
    const confirm = [...dialog.querySelectorAll('button')].find((b) => /确定|确认/.test(b.textContent));
    if (!confirm) return false;
    confirm.click();
    return true;
  });
}

/**
 * Walks the tour on a started station. Returns { reached: [step...], missing: [step...],
 * reportNumber, payload } — the payload as the stand-in received it.
 */
export async function runTour({ station, gateway, shots }) {
  const reached = [];
  const done = (step) => reached.push(step);
  const sim = simApi(gateway);

  // The splash is up while the main page runs hidden; it gives way a second after that.
  if ((await splashPainted(station)) === 'painted') shots.shoot('splash');
  done('splash');
  await waitFor(
    () => {
      const windows = Object.fromEntries(station.windows().map((w) => [w.label, w]));
      return windows.main?.viewable && !windows.splashscreen?.viewable;
    },
    { timeoutMs: 15000, what: 'the main window shown and the splash gone' },
  );
  await waitFor(async () => (await visibleText(station)).trim().length > 0, { what: 'the main page to render' });
  shots.shoot('main');
  done('main window');

  if (await mainIsPlaceholder(station)) return { reached, missing: [...STEPS_AFTER_MAIN] };

  const serial = goldenReply(station.machine, 'get_device_info')?.data?.serialNumber;
  await waitFor(async () => (await visibleText(station)).includes(serial), { timeoutMs: 20000, what: `the serial ${serial} in the panel` });
  shots.shoot('facts');
  done(STEPS_AFTER_MAIN[0]);

  // A machine with several products asks for one; the others are matched at once.
  const chosen = await waitFor(async () => (await chooseOfferedProduct(station)) || ((await hasButton(station, CREATE_REPORT)) && 'matched'), {
    timeoutMs: 20000,
    what: 'the product dialog or the report button',
  });
  if (chosen === true) shots.shoot('product-dialog');
  done(STEPS_AFTER_MAIN[1]);

  // The interactive tests are driven by their pages' own helpers once those pages exist.
  const missing = [STEPS_AFTER_MAIN[2]];

  await clickButton(station, CREATE_REPORT);
  const reportNumber = await waitForReportNumber(station, 60000);
  shots.shoot('report-code');
  done(STEPS_AFTER_MAIN[3]);
  done(STEPS_AFTER_MAIN[4]);
  const [payload] = await sim.createReportBodies();
  return { reached, missing, reportNumber, payload };
}
