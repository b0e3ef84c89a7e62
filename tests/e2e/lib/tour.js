// One whole inspection as an inspector walks it, on the real station against the stand-in:
// splash, main window with the machine's facts, the product (chosen in the dialog where
// several match), "开始检测" and every open interactive test answered with real input
// (lib/test-pages.js), the report through its gates, the report-code dialog. Used by the
// whole-inspection spec, the headless `make run` (with the showcase: the product and software
// dialogs and the window at its minimum size) and the whole-inspection benchmark. Each step
// may leave screenshots of every window on screen.
import fs from 'node:fs';
import path from 'node:path';
import { xdo } from './inspection.js';
import { waitFor } from './processes.js';
import { CREATE_REPORT, chooseOfferedProduct, clickButton, dismissTips, productOffered, shownReportNumber, simApi } from './report.js';
import { goldenPayload } from './run-checks.js';
import { PASSED, TEST_PAGES } from './test-pages.js';
import { pixelAt, screenshotWindows } from './x11.js';
import { machinesDir } from './paths.js';

const USB_OVERRIDES = 'usb-overrides';

/**
 * Station variables for a tour (Station.start's `env`): an override folder of the station's
 * own, empty until the tour plugs its stick (the machine's recordings answer until then).
 */
export function tourStationEnv(stationDir) {
  const folder = path.join(stationDir, USB_OVERRIDES);
  fs.mkdirSync(folder, { recursive: true });
  return { KELVRA_TOOL_OUTPUT_OVERRIDES: folder };
}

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

const visibleText = (station) => station.pageValue('main', () => document.body.innerText);

/** The buttons of the main page with this text, shown. */
const hasButton = (station, text) =>
  station.pageValue('main', (t) => [...document.querySelectorAll('button')].some((b) => b.textContent.trim() === t && b.offsetParent !== null), text);

const CONTINUE_REPORT = '继续生成质检APP报告';
const START_INSPECTION = '开始检测';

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
export async function createReport(station, shots, gates) {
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
      // Read, the tip goes by itself; the next press goes on without it.
      await waitFor(async () => !(await reportState(station, CHARGING_TIP))?.charging, { timeoutMs: 10000, what: 'the charging tip to go' });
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

const inspectionShown = (station) => station.windows().some((w) => w.label === 'inspection' && w.viewable);
const shownTest = () => {
  const title = document.querySelector('.kv-inspection-title');
  return title ? { title: title.textContent, path: location.pathname } : null;
};

/** The interactive results the model's golden holds for a sample machine: { code: '1' | '2' }. */
export function goldenInteractiveResults(machine) {
  const { codes } = goldenPayload(path.basename(machine));
  return Object.fromEntries(codes.filter((code) => code.type === 2).map((code) => [code.appPricePropertyCode, code.appPricePropertyValue]));
}

/**
 * Answers every test the inspection window shows, in its order, until the last ("n/n") is
 * answered and the window has closed. `wanted`: the result per item (passed where absent).
 * `stopAfter`: answer only that many (a number, or a function of the series' length) and return
 * with the window still open.
 * Returns the tests walked: [{ title, path, codes }].
 */
export async function walkInteractiveTests(station, { wanted, shots, progress, stopAfter = Infinity }) {
  const resultOf = (code) => wanted[code] ?? PASSED;
  const usbOverrides = path.join(station.dir, USB_OVERRIDES);
  const walked = [];
  for (;;) {
    const previous = walked.at(-1)?.title;
    const shown = await waitFor(
      async () => {
        if (!inspectionShown(station)) return null;
        const test = await station.pageValue('inspection', shownTest).catch(() => null);
        return test && test.title !== previous ? test : null;
      },
      { timeoutMs: 20000, intervalMs: 100, what: previous ? `the test after "${previous}"` : 'the first test' },
    );
    const page = TEST_PAGES[shown.path];
    if (!page) throw new Error(`no way to answer the test page ${shown.path}`);
    await waitFor(() => station.pageValue('inspection', (selector) => document.querySelector(selector) !== null, page.ready), {
      what: `the page ${shown.path} drawn`,
    });
    const [index, total] = shown.title.match(/(\d+)\/(\d+)$/).slice(1).map(Number);
    const pageGone = async () => !inspectionShown(station) || (await station.pageValue('inspection', shownTest).catch(() => null))?.title !== shown.title;
    let shot = false;
    const shoot = () => {
      if (!shot) shots.shoot(`test-${page.codes[0]}`);
      shot = true;
    };
    const results = Object.fromEntries(page.codes.map((code) => [code, resultOf(code)]));
    progress(`${shown.title}: ${JSON.stringify(results)}`);
    await page.walk(station, { result: results[page.codes[0]], results, shoot, usbOverrides, pageGone });
    walked.push({ ...shown, codes: page.codes });
    if (index === total) break;
    if (walked.length >= (typeof stopAfter === 'function' ? stopAfter(total) : stopAfter)) return walked;
  }
  await waitFor(() => !inspectionShown(station), { timeoutMs: 15000, what: 'the inspection window to close after the last test' });
  return walked;
}

const PRODUCT_BAR_BUTTON = '修改型号';
/** What the inspector types where the machine's serial is not plausible. */
export const TYPED_SERIAL = 'C02TEST1MD6T';
const SOFTWARE_BUTTON = '软件管理';
const MINIMUM_SIZE = [1030, 600];

/** Waits until no animation or transition of the main page that ends runs (a dialog's opening, a relayout's). */
const animationsDone = (station) =>
  waitFor(
    () =>
      station.pageValue('main', () =>
        document.getAnimations().every((a) => a.playState !== 'running' || a.effect?.getComputedTiming().iterations === Infinity),
      ),
    { what: 'the main page at rest (no animation running)' },
  );

/** Closes the open dialog of the main window with its close button. */
async function closeDialog(station) {
  await station.switchTo('main');
  await (await station.driver.findElement({ css: '[role="dialog"] [aria-label="关闭"]' })).click();
  await waitFor(() => station.pageValue('main', () => document.querySelector('[role="dialog"]') === null), { what: 'the dialog to close' });
}

/** Opens a dialog of the main window by its button, shoots it and closes it. */
async function showDialog(station, shots, button, step) {
  await clickButton(station, button);
  await waitFor(() => station.pageValue('main', () => document.querySelector('[role="dialog"]') !== null), { what: `the dialog of "${button}"` });
  await animationsDone(station);
  shots.shoot(step);
  await closeDialog(station);
}

/** The main window's dialogs the inspection passes by, and the window at its minimum size. */
async function showcase(station, shots) {
  // "修改型号" is there only when the gateway offered products (not where matching failed).
  if (await hasButton(station, PRODUCT_BAR_BUTTON)) await showDialog(station, shots, PRODUCT_BAR_BUTTON, 'product-dialog');
  await showDialog(station, shots, SOFTWARE_BUTTON, 'software-dialog');
  const main = station.windows().find((w) => w.label === 'main' && w.viewable);
  xdo(station.display, ['windowsize', '--sync', String(main.id), ...MINIMUM_SIZE.map(String)]);
  await waitFor(() => station.pageValue('main', ([w, h]) => window.innerWidth === w && window.innerHeight === h, MINIMUM_SIZE), {
    what: `the main window at ${MINIMUM_SIZE.join('x')}`,
  });
  await animationsDone(station);
  shots.shoot(`main-${MINIMUM_SIZE.join('x')}`);
  xdo(station.display, ['windowsize', '--sync', String(main.id), String(main.width), String(main.height)]);
}

/**
 * Walks the tour on a started station (started with `env: tourStationEnv`). Returns { reached:
 * [{ step, atS }], tests, reportNumber, passedGates, payload, cards }: the tests answered, the
 * payload as the stand-in received it, the item results on the main window's cards.
 * `showcase`: also shoot the product and software dialogs and the window at its minimum size.
 */
export async function runTour({ station, gateway, shots, gates = {}, showcase: withShowcase = false, wanted = goldenInteractiveResults(station.machine) }) {
  const startedAt = Date.now();
  const reached = [];
  // Each step on the error stream as it is reached, so that a stuck tour shows where it is.
  const progress = (text) => process.stderr.write(`tour ${((Date.now() - startedAt) / 1000).toFixed(1)} s: ${text}\n`);
  const done = (step) => {
    reached.push({ step, atS: (Date.now() - startedAt) / 1000 });
    progress(step);
  };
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

  const serial = goldenReply(station.machine, 'get_device_info')?.data?.serialNumber;
  await waitFor(async () => (await visibleText(station)).includes(serial), { timeoutMs: 20000, what: `the serial ${serial} in the panel` });
  shots.shoot('facts');
  done('facts');

  // A machine with several products asks for one; the others are matched at once, or the
  // failed match is acknowledged. Start-up tips are read and acknowledged on the way.
  const chosen = await waitFor(
    async () => {
      if (await productOffered(station)) {
        shots.shoot('product-offered');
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
  done('product');

  if (withShowcase) {
    await showcase(station, shots);
    done('showcase');
  }

  let tests = [];
  if (await hasButton(station, START_INSPECTION)) {
    if ((await dismissTips(station)).length) shots.shoot('tips-acknowledged');
    await clickButton(station, START_INSPECTION);
    tests = await walkInteractiveTests(station, { wanted, shots, progress });
    shots.shoot('tests-done');
  }
  done('interactive tests');

  await waitFor(() => hasButton(station, CREATE_REPORT), { timeoutMs: 10000, what: 'the report button' });
  if ((await dismissTips(station)).length) shots.shoot('tips-acknowledged');
  const { reportNumber, passedGates } = await createReport(station, shots, gates);
  done('report gates');
  shots.shoot('report-code');
  done('report-code dialog');
  const [payload] = await sim.createReportBodies();
  return { reached, tests, reportNumber, passedGates, payload, cards: await cardResults(station) };
}
