// One whole inspection as an inspector walks it, on the real station against the stand-in:
// splash, main window with the machine's facts, the product (chosen in the dialog where
// several match), the report through its gates, the report-code dialog. Used by the
// whole-inspection spec, the headless `make run` and the whole-inspection benchmark. Each
// step may leave screenshots of every window on screen; a step whose page the build does not
// have yet ends the tour there and is named in `missing`, with every step after it.
import fs from 'node:fs';
import path from 'node:path';
import { waitFor } from './processes.js';
import { CREATE_REPORT, clickButton, shownReportNumber, simApi } from './report.js';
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

/** Clicks "知道了" on every open tip dialog (start-up tips, a failed product match); returns their titles. */
const dismissTips = (station) =>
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

const CONTINUE_REPORT = '继续生成质检APP报告';
const START_INSPECTION = '开始检测';

/** Switches off every open interactive card, as the inspector may; returns how many. */
const closeInteractiveItems = (station) =>
  station.pageValue('main', () => {
    const switches = [...document.querySelectorAll('.kv-item-card-testable [role="switch"]')];
    switches.forEach((node) => node.click());
    return switches.length;
  });
const CHARGING_TIP = '检测到当前未接入电源，请尽快插入电源！';
const SD_CARD = '未拔出SD卡';

/** What the report press led to: the number, the exception dialog, or the charging tip. */
const reportState = (station, chargingTip) =>
  station.pageValue(
    'main',
    (tip) => {
      const dialog = [...document.querySelectorAll('[role="dialog"]')].find((node) => node.textContent.includes('操作提示'));
      if (dialog) {
        const input = dialog.querySelector('input');
        const highlights = [...dialog.querySelectorAll('.kv-report-exception-highlight')].map((node) => node.textContent);
        return { exception: { highlights, hasSerialInput: Boolean(input) } };
      }
      return document.body.innerText.includes(tip) ? { charging: true } : null;
    },
    chargingTip,
  );

async function typeSerial(station, text) {
  await station.switchTo('main');
  const { By } = await import('selenium-webdriver');
  const input = await station.driver.findElement(By.css('[role="dialog"] input[placeholder="请输入sn号"]'));
  await input.clear();
  await input.sendKeys(text);
}

/**
 * Presses "生成质检APP报告" and passes the gates the machine raises, as the inspector does:
 * the charging tip (press again), the memory card (`gates.removeCard()`, then continue), a
 * placeholder serial (type `gates.serial`, then continue). Returns the report number and
 * the gates passed.
 */
async function createReport(station, shots, gates) {
  // The start-up charging tip goes by itself after its own timer; a press waits for that.
  await waitFor(async () => !(await station.pageValue('main', (tip) => document.body.innerText.includes(tip), CHARGING_TIP)), {
    timeoutMs: 10000,
    what: 'the start-up charging tip to go',
  });
  await clickButton(station, CREATE_REPORT);
  const passed = new Set();
  for (;;) {
    const state = await waitFor(async () => ((await shownReportNumber(station)) ? { number: await shownReportNumber(station) } : reportState(station, CHARGING_TIP)), {
      timeoutMs: 60000,
      intervalMs: 100,
      what: 'the report-code dialog or a gate',
    });
    if (state.number) return { reportNumber: state.number, passedGates: [...passed] };
    const gate = state.charging ? 'charging-tip' : state.exception.hasSerialInput ? 'serial-exception' : 'card-exception';
    if (passed.has(gate)) throw new Error(`the ${gate} gate came back after it was passed`);
    passed.add(gate);
    shots.shoot(gate);
    if (state.charging) {
      await clickButton(station, CREATE_REPORT);
      continue;
    }
    if (state.exception.highlights.includes(SD_CARD)) {
      if (!gates.removeCard) throw new Error('the memory card gate, and no way to remove the card');
      gates.removeCard();
    }
    if (state.exception.hasSerialInput) await typeSerial(station, gates.serial);
    await clickButton(station, CONTINUE_REPORT);
    await waitFor(async () => !(await reportState(station, CHARGING_TIP))?.exception, { timeoutMs: 30000, what: 'the exception dialog to close' });
  }
}

/** Item results on the main window's cards: { code: result }. */
export const cardResults = (station) =>
  station.pageValue('main', () =>
    Object.fromEntries([...document.querySelectorAll('.kv-item-card[data-open="true"]')].map((card) => [card.dataset.code, card.dataset.result ?? ''])),
  );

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
 * reportNumber, passedGates, payload, cards } — the payload as the stand-in received it, the
 * item results on the main window's cards.
 */
export async function runTour({ station, gateway, shots, gates = {} }) {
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

  // A machine with several products asks for one; the others are matched at once, or the
  // failed match is acknowledged. Start-up tips are read and acknowledged on the way.
  const chosen = await waitFor(
    async () => {
      const offered = await station.pageValue('main', () => document.body.innerText.includes('请选择型号名称'));
      if (offered) {
        shots.shoot('product-dialog');
        return chooseOfferedProduct(station);
      }
      const tips = await station.pageValue('main', () => [...document.querySelectorAll('[role="dialog"] .kv-dialog-title')].map((t) => t.textContent));
      if (tips.length) {
        shots.shoot('tip');
        await dismissTips(station);
        return null;
      }
      const footer = (await hasButton(station, START_INSPECTION)) || (await hasButton(station, CREATE_REPORT));
      return footer && (await station.pageValue('main', () => document.querySelector('.kv-item-card') !== null)) && 'items';
    },
    { timeoutMs: 20000, intervalMs: 200, what: 'the product and its items' },
  );
  if (chosen === true) shots.shoot('product-chosen');
  done(STEPS_AFTER_MAIN[1]);

  // The interactive tests are not walked by the tour yet: the inspector closes their cards,
  // which leaves the report to the automatic items and the facts.
  const missing = [STEPS_AFTER_MAIN[2]];
  if (await closeInteractiveItems(station)) shots.shoot('interactive-closed');
  await waitFor(() => hasButton(station, CREATE_REPORT), { timeoutMs: 10000, what: 'the report button' });

  if ((await dismissTips(station)).length) shots.shoot('tips-acknowledged');
  const { reportNumber, passedGates } = await createReport(station, shots, gates);
  done(STEPS_AFTER_MAIN[3]);
  shots.shoot('report-code');
  done(STEPS_AFTER_MAIN[4]);
  const [payload] = await sim.createReportBodies();
  return { reached, missing, reportNumber, passedGates, payload, cards: await cardResults(station) };
}
