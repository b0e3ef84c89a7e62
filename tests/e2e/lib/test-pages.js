// The interactive test pages answered as an inspector answers them, with real input: X key and
// pointer events through xdotool, WebDriver clicks and typing, WebKit's mock camera and
// microphone, and USB devices plugged through the tool stand-in's override folder. Each
// page's walker brings the page to the wanted result ('1' passed, '2' failed) of its items.
import fs from 'node:fs';
import path from 'node:path';
import { centreOf, focusWindow, movePointerSeen, xdo } from './inspection.js';
import { waitFor } from './processes.js';
import { plugUsbDevices, USB_RECORDING } from './usb-devices.js';

export const PASSED = '1';

// Each key of the macOS picture as xdotool names it; right-hand modifiers and the command
// keys go as key codes (a key-sym name would add a left-hand press).
export const MAC_KEYS = [
  'Escape', 'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'F11', 'F12',
  'grave', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 'minus', 'equal', 'BackSpace',
  'Tab', ...'qwertyuiop', 'bracketleft', 'bracketright', 'backslash',
  'Caps_Lock', ...'asdfghjkl', 'semicolon', 'apostrophe', 'Return',
  'Shift_L', ...'zxcvbnm', 'comma', 'period', 'slash', '62',
  'Control_L', 'Alt_L', '133', 'space', '134', '108', 'Up', 'Left', 'Down', 'Right',
];
export const TOUCH_BAR_KEYS = ['F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'F11', 'F12'];

/** The fill of every key drawn on the keyboard page: { code: 'untested' | 'once' | 'tested' | ... }. */
export const keyFills = () =>
  Object.fromEntries([...document.querySelectorAll('[data-code]')].map((n) => [n.dataset.code, n.className.match(/kv-key-fill-(\w+)/)[1]]));

/** Texts of the buttons in the inspection window's footer. */
export const footerButtons = () => [...document.querySelectorAll('.kv-inspection-footer button')].map((b) => b.textContent);

/**
 * Clicks an element of the inspection window through WebDriver (real pointer events). A click
 * whose effect ends the window (the close button, the last result of a series) may be answered by
 * the window's end instead of the click's reply, sooner or later depending on the machine's load:
 * that counts as clicked, and the caller checks what the click did (the results, the window gone).
 */
export async function clickInInspection(station, locator) {
  await station.switchTo('inspection');
  try {
    await (await station.driver.findElement(locator)).click();
  } catch (e) {
    if (e.name !== 'NoSuchWindowError') throw e;
  }
}

/** Clicks a button of the inspection window by its text. */
export const clickTestButton = (station, text) => clickInInspection(station, { xpath: `//button[normalize-space(.)='${text}']` });

/** Answers a page with its plain "正常" / "异常" buttons. */
const answer = (station, result) => clickTestButton(station, result === PASSED ? '正常' : '异常');

async function keyboardPage(station, { result, shoot }) {
  await focusWindow(station, 'inspection');
  if (result === PASSED) {
    // Every key twice in a row; the page draws only the keys of this machine's picture.
    xdo(station.display, ['key', '--delay', '30', ...MAC_KEYS.flatMap((key) => [key, key])]);
    await waitFor(async () => Object.values(await station.pageValue('inspection', keyFills)).every((fill) => fill === 'tested'), {
      timeoutMs: 10000,
      what: 'every key of the keyboard green',
    });
  }
  shoot();
  await answer(station, result);
}

async function touchBarPage(station, { result, shoot }) {
  await focusWindow(station, 'inspection');
  if (result === PASSED) {
    xdo(station.display, ['key', '--delay', '40', ...TOUCH_BAR_KEYS]);
    await waitFor(async () => (await station.pageValue('inspection', footerButtons)).includes('正常'), { what: 'the Touch Bar keys seen' });
  }
  shoot();
  await answer(station, result);
}

const trackpadNotice = () => document.querySelector('.kv-alert').textContent;

/** Moves the pointer through `points` ([x, y] relative to `origin`), each seen by the page. */
async function movePointer(station, origin, points) {
  for (const [x, y] of points) await movePointerSeen(station, 'inspection', origin.left + x, origin.top + y);
}

async function trackpadPage(station, { result, shoot }) {
  await focusWindow(station, 'inspection');
  if (result === PASSED) {
    const area = await centreOf(station, 'inspection', '.kv-trackpad-canvas');
    xdo(station.display, ['mousemove', String(area.x), String(area.y), 'click', '1']);
    await waitFor(async () => /右键/.test(await station.pageValue('inspection', trackpadNotice)), { what: 'the right-click step' });
    xdo(station.display, ['click', '3']);
    await waitFor(async () => /下方区域/.test(await station.pageValue('inspection', trackpadNotice)), { what: 'the path step' });
    const { width, height } = area.box;
    const zigzag = Array.from({ length: 9 }, (_, i) => [width * (0.1 + i * 0.1), height * (i % 2 ? 0.8 : 0.2)]);
    await movePointer(station, area.box, zigzag);
  }
  shoot();
  await answer(station, result);
}

const touchedCells = () => document.querySelectorAll('.kv-touch-cell.is-touched').length;

async function touchScreenPage(station, { result, shoot }) {
  await focusWindow(station, 'inspection');
  if (result === PASSED) {
    // One drag along every row, as a finger sweeps the grid, through each cell's centre.
    const first = await centreOf(station, 'inspection', '#grid-0');
    const last = await centreOf(station, 'inspection', '#grid-48');
    const [colStep, rowStep] = [(last.x - first.x) / 6, (last.y - first.y) / 6];
    await movePointerSeen(station, 'inspection', first.x, first.y);
    xdo(station.display, ['mousedown', '1']);
    for (let row = 0; row < 7; row += 1) {
      for (let col = 0; col < 7; col += 1) {
        const x = first.x + (row % 2 ? 6 - col : col) * colStep;
        await movePointerSeen(station, 'inspection', x, first.y + row * rowStep);
      }
    }
    xdo(station.display, ['mouseup', '1']);
    await waitFor(async () => (await station.pageValue('inspection', touchedCells)) === 49, { what: 'every cell of the grid touched' });
  }
  shoot();
  await answer(station, result);
}

/** The speaker page's state: its step, the digit clip, the player, the times, the field and the buttons. */
export const speakerState = () => {
  const page = document.querySelector('.kv-speaker-page');
  const digit = document.querySelector('.kv-digit-input');
  const toggle = document.querySelector('.kv-sound-toggle');
  return {
    step: page ? Number(page.dataset.step) : 0,
    clip: digit ? digit.dataset.clip : null,
    playing: toggle ? toggle.getAttribute('aria-pressed') === 'true' : null,
    times: [...document.querySelectorAll('.kv-sound-times span')].map((s) => s.textContent),
    field: document.querySelector('.kv-digit-input input')?.value ?? null,
    buttons: [...document.querySelectorAll('.kv-inspection-footer button')].map((b) => b.textContent),
  };
};

/** Waits for a step of the speaker page (the digit steps with their clip chosen). */
export function waitSpeakerStep(station, step) {
  return waitFor(async () => {
    const state = await station.pageValue('inspection', speakerState);
    return state.step === step && (step === 4 || step === 1 || state.clip) ? state : null;
  }, { timeoutMs: 15000, what: `speaker step ${step}` });
}

/**
 * The player plays at once where the view lets pages play sound unasked; elsewhere it waits
 * for the inspector's first gesture, here a click on its play button.
 */
export async function startPlayer(station, what, autoplayMs = 5000) {
  const playing = async () => (await station.pageValue('inspection', speakerState)).playing;
  const started = await waitFor(playing, { timeoutMs: autoplayMs, what }).catch(() => false);
  if (!started) await (await station.driver.findElement({ css: '.kv-sound-toggle' })).click();
  await waitFor(playing, { timeoutMs: 10000, what: `${what} to play` });
}

/** The digit a clip says: `/audio/left/3_left.mp3` says 3. */
export const digitOf = (clip) => clip.match(/\/(\d)_(left|right)\.mp3$/)[1];

/** Types into the digit field and presses Enter. */
export async function typeDigit(station, text) {
  const field = await station.driver.findElement({ css: '.kv-digit-input input' });
  await field.sendKeys(text, '\uE007');
}

async function speakerPage(station, { results, shoot }) {
  await station.switchTo('inspection');
  await waitSpeakerStep(station, 1);
  if (results.LaptopLoudSpeaker === PASSED) {
    await clickTestButton(station, '扬声器正常');
    for (const step of [2, 3]) {
      const { clip } = await waitSpeakerStep(station, step);
      if (step === 2) shoot();
      await typeDigit(station, digitOf(clip));
    }
  } else {
    await clickTestButton(station, '扬声器异常');
  }
  await waitSpeakerStep(station, 4);
  await clickTestButton(station, results.LaptopMic === PASSED ? '麦克风正常' : '麦克风异常');
}

const cameraFrames = () => document.querySelector('video.kv-camera-view')?.videoWidth ?? 0;

async function cameraPage(station, { result, shoot }) {
  await waitFor(async () => (await station.pageValue('inspection', cameraFrames)) > 0, { timeoutMs: 15000, what: 'the camera frames' });
  shoot();
  await answer(station, result);
}

/** The USB page as the inspector sees it: the chosen count and each port row with its mark. */
const usbPageState = () => ({
  count: document.querySelector('.kv-usb-count-select')?.textContent ?? null,
  ports: [...document.querySelectorAll('.kv-usb-port')].map((row) => `${row.textContent}:${row.getAttribute('aria-checked')}`),
});

/**
 * Chooses the port count of the USB page in its list, with the pointer, and waits for its rows.
 * `pageGone` (when given) says the page has passed by itself: the machine's own devices may fill
 * the ports chosen, and on a busy machine the window can then be gone before its rows are read.
 */
export async function chooseUsbPortCount(station, count, pageGone = async () => false) {
  await station.switchTo('inspection');
  const { driver } = station;
  const rowsShown = async () => (await pageGone()) || (await station.pageValue('inspection', usbPageState)).ports.length === count;
  for (let attempt = 1; ; attempt += 1) {
    if (attempt > 1 && (await pageGone())) return;
    const box = await driver.findElement({ css: '.kv-select-box' });
    if ((await box.getAttribute('aria-expanded')) !== 'true') await box.click();
    const option = await waitFor(() => driver.findElement({ xpath: `//li[@role='option'][text()='${count}']` }), { what: 'the list of port counts' });
    // A choice the machine's own devices fill ends the window with the click.
    await option.click().catch((e) => {
      if (e.name !== 'NoSuchWindowError') throw e;
    });
    const shown = await waitFor(rowsShown, { timeoutMs: 3000, what: `${count} port rows after choosing ${count}` }).catch((e) => {
      if (attempt === 2) throw e;
      return false;
    });
    if (shown) return;
  }
}

const tickedPorts = () => [...document.querySelectorAll('.kv-usb-port')].filter((row) => row.getAttribute('aria-checked') === 'true').length;
// The ports the inspector tries.
const USB_PORTS_TRIED = 2;
// In the page: counts the usb_data snapshots from now on in window.__e2eUsbSnapshots.
const countUsbSnapshots = async () => {
  window.__e2eUsbSnapshots = 0;
  await window.__KELVRA__.listen('usb_data', () => (window.__e2eUsbSnapshots += 1));
  return true;
};
// The buses the stick is plugged into: new to every sample machine's own device list.
const FIRST_FREE_BUS = 2;

/** What the page, the windows and the station's USB monitor showed when a stick went unseen. */
async function usbDiagnosis(station, ticksBefore) {
  const page = await station.pageValue('inspection', usbPageState).catch((e) => `unreadable (${e.message})`);
  const windows = station.windows().map((w) => `${w.label}${w.viewable ? '' : ' (hidden)'}`);
  const monitor = station
    .logText()
    .split('\n')
    .filter((line) => /event_handler|window destroyed|inspectionStart|inspectionComplete/.test(line))
    .slice(-10)
    .map((line) => line.slice(0, 200));
  return [`ticked before: ${ticksBefore}; page: ${JSON.stringify(page)}; windows: ${windows.join(', ')}`, 'station log:', ...monitor].join('\n');
}

/**
 * The inspector chooses the port count and moves one stick from port to port until the page
 * passes by itself (the window then moves on); the machine's own devices count as they are.
 * Afterwards the stand-in answers with the machine's recording again.
 */
async function usbPage(station, { result, shoot, usbOverrides, pageGone }) {
  if (result !== PASSED) {
    shoot();
    await answer(station, result);
    return;
  }
  if (!usbOverrides) throw new Error('the USB test needs the stand-in override folder (tourStationEnv)');
  await chooseUsbPortCount(station, USB_PORTS_TRIED, pageGone);
  const ticked = () => station.pageValue('inspection', tickedPorts).catch(() => 0);
  // The machine's own devices come with every snapshot: once two have reached the page (the
  // page's own listener is older than the one counted here, so it has had them), they are in.
  // A machine whose own devices fill the ports chosen passes with the first snapshot: the window
  // is gone then, and no stick is needed.
  await station.pageValue('inspection', countUsbSnapshots).catch(async (e) => {
    if (!(await pageGone())) throw e;
  });
  // A read that finds the window gone waits for it up to 15 s: the bound leaves room for one.
  const snapshots = () => station.pageValue('inspection', () => window.__e2eUsbSnapshots).catch(() => 0);
  await waitFor(async () => (await pageGone()) || (await snapshots()) >= 2, {
    timeoutMs: 30000,
    what: 'two USB snapshots in the USB page (or its pass by itself)',
  });
  shoot();
  try {
    for (let bus = FIRST_FREE_BUS; bus < FIRST_FREE_BUS + USB_PORTS_TRIED && !(await pageGone()); bus += 1) {
      const before = await ticked();
      plugUsbDevices(usbOverrides, [{ bus, name: 'USB Flash Disk' }]);
      await waitFor(async () => (await pageGone()) || (await ticked()) > before, { timeoutMs: 15000, what: `the stick seen on bus ${bus}` }).catch(
        async (e) => Promise.reject(new Error(`${e.message}\n${await usbDiagnosis(station, before)}`)),
      );
    }
    await waitFor(pageGone, { timeoutMs: 15000, what: `the USB test to pass by itself with the stick in ${USB_PORTS_TRIED} ports` });
  } finally {
    fs.rmSync(path.join(usbOverrides, USB_RECORDING), { force: true });
  }
}

/** Each page's walker by its route; `codes` are the items it decides, `ready` is there once the page is drawn. */
export const TEST_PAGES = {
  '/inspection/keyboard': { codes: ['LaptopKeyboard'], ready: '.kv-keyboard-page [data-code]', walk: keyboardPage },
  '/inspection/touch-bar': { codes: ['LaptopTouchBar'], ready: '.kv-touch-bar-page', walk: touchBarPage },
  '/inspection/touch-panel': { codes: ['LaptopTouchPanel'], ready: '.kv-trackpad-canvas', walk: trackpadPage },
  '/inspection/touch-screen': { codes: ['LaptopTouchScreen'], ready: '#grid-48', walk: touchScreenPage },
  '/inspection/loud-speaker': { codes: ['LaptopLoudSpeaker', 'LaptopMic'], ready: '.kv-speaker-page', walk: speakerPage },
  '/inspection/camera': { codes: ['LaptopCamera'], ready: 'video.kv-camera-view', walk: cameraPage },
  '/inspection/usb-interface': { codes: ['LaptopUsbInterface'], ready: '.kv-usb-panel .kv-select-box', walk: usbPage },
};
