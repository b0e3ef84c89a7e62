// The keyboard and Touch Bar tests in the real inspection window, with real X key events.
import assert from 'node:assert/strict';
import { useEnvironment } from '../lib/fixture.js';
import { focusWindow, logLinesWith, openTestPage, saveWindowShot, xdo } from '../lib/inspection.js';
import { settledValue, sleep, waitFor } from '../lib/processes.js';
import { keyFills, MAC_KEYS } from '../lib/test-pages.js';

const env = useEnvironment();
let station;

const keyCodesText = () => document.querySelector('[data-testid="key-codes"]').textContent;
/** The fill of key `code` once it is `expected`, or what it still is after a short wait. */
const fillOf = (code, expected, timeoutMs) =>
  settledValue(async () => (await station.pageValue('inspection', keyFills))[code], (fill) => fill === expected, { timeoutMs });
/** The list of codes once it reads `expected` (it is redrawn just after the keys). */
const codesText = (expected) => settledValue(() => station.pageValue('inspection', keyCodesText), (text) => text === expected);

// In the page: the key's fill before the next key-down, 60 ms after it and 300 ms after it
// (the fill fades over 0.2 s), into window.__fillOfNextPress.
const watchFillOfNextPress = (code) => {
  const key = document.querySelector(`[data-code="${code}"]`);
  const fill = () => getComputedStyle(key).backgroundColor;
  const before = fill();
  const sample = () => {
    setTimeout(() => {
      const fading = fill();
      setTimeout(() => (window.__fillOfNextPress = { before, fading, settled: fill() }), 240);
    }, 60);
  };
  window.addEventListener('keydown', sample, { capture: true, once: true });
  return true;
};

const keyboardStart = (inspectionItems = null) => ({
  title: '键盘检测 1/1',
  url: '/inspection/keyboard',
  code: 'LaptopKeyboard',
  inspectionItems,
});

env.test('keyboard with a Touch Bar item (Intel T2 machine): F1 to F12 blank and uncoloured, still listed', async () => {
  station = await env.startStation({ machine: 'intel-t2-mbp16' });
  await station.invoke('main', 'close_splashscreen');
  await openTestPage(station, keyboardStart([{ code: 'LaptopTouchBar', name: 'Touch Bar', isAuto: false, isOpen: false, result: '0' }]));
  await focusWindow(station, 'inspection');
  xdo(station.display, ['key', '--delay', '60', 'F1', 'F1', 'F5', 'F5']);
  assert.equal(await codesText('F1 F1 F5 F5'), 'F1 F1 F5 F5');
  const fills = await station.pageValue('inspection', keyFills);
  assert.equal(fills.F1, undefined, 'F1 is drawn blank');
  assert.equal(Object.keys(fills).length, 64);
  await saveWindowShot(station, 'inspection', 'keyboard-mac-touch-bar');
});

env.test('Touch Bar on the Intel T2 machine: twelve distinct keys show "正常"; Escape closes', async () => {
  await openTestPage(station, { title: 'Touch Bar检测 1/1', url: '/inspection/touch-bar', code: 'LaptopTouchBar' });
  await focusWindow(station, 'inspection');
  const passShown = () => [...document.querySelectorAll('button')].some((b) => b.textContent === '正常');
  xdo(station.display, ['key', '--delay', '40', ...Array(12).fill('F1')]);
  await sleep(300);
  assert.equal(await station.pageValue('inspection', passShown), false, 'F1 twelve times is not enough');
  xdo(station.display, ['key', '--delay', '40', 'F12', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'F11']);
  await waitFor(() => station.pageValue('inspection', passShown), { what: '"正常" shown' });
  await saveWindowShot(station, 'inspection', 'touch-bar-complete');
  xdo(station.display, ['key', 'Escape']);
  await waitFor(() => !station.windows().some((w) => w.label === 'inspection'), { what: 'Escape closed the window' });
});

env.test('keyboard: a held key counts once, presses 2.5 s apart stay untested, Escape is marked and keeps the window', async () => {
  await env.stopStation(station);
  station = await env.startStation({ machine: 'apple-silicon-mba' });
  await station.invoke('main', 'close_splashscreen');
  await openTestPage(station, keyboardStart());
  await focusWindow(station, 'inspection');
  assert.ok(logLinesWith(station, 'disable_keyboard').length > 0, 'the keyboard is locked when the page starts');

  await station.pageValue('inspection', watchFillOfNextPress, 'KeyB');
  xdo(station.display, ['keydown', 'b']);
  await sleep(1500);
  xdo(station.display, ['keyup', 'b']);
  let fills = await station.pageValue('inspection', keyFills);
  assert.equal(fills.KeyB, 'once');
  const fade = await station.pageValue('inspection', () => window.__fillOfNextPress);
  assert.equal(fade.before, 'rgb(51, 51, 51)');
  assert.equal(fade.settled, 'rgba(63, 140, 255, 0.41)');
  assert.ok(![fade.before, fade.settled].includes(fade.fading), `the fill fades (60 ms after the key-down: ${fade.fading})`);
  assert.equal(await codesText('KeyB'), 'KeyB', 'repeats are not listed');

  xdo(station.display, ['key', 'c']);
  await sleep(2500);
  xdo(station.display, ['key', 'c']);
  // Well inside the 2 s in which a first press stays drawn.
  assert.equal(await fillOf('KeyC', 'once', 1000), 'once', 'the late second press counts as a first press');
  await sleep(2000);
  assert.equal(await fillOf('KeyC', 'untested', 1000), 'untested', 'a single press is forgotten after 2 s');

  xdo(station.display, ['key', 'Escape']);
  assert.equal(await fillOf('Escape', 'once', 1000), 'once');
  assert.equal(await codesText('KeyB KeyC KeyC Escape'), 'KeyB KeyC KeyC Escape');
  assert.ok(station.windows().some((w) => w.label === 'inspection' && w.viewable), 'Escape does not close the window');
});

env.test('keyboard: every key pressed twice turns green; a tested key flashes red while held; the close button closes', async () => {
  xdo(station.display, ['key', '--delay', '60', ...MAC_KEYS.flatMap((k) => [k, k])]);
  const fills = await waitFor(async () => {
    const now = await station.pageValue('inspection', keyFills);
    return Object.values(now).every((f) => f === 'tested') ? now : null;
  }, { timeoutMs: 8000, what: 'every key green' }).catch(async () => station.pageValue('inspection', keyFills));
  const notGreen = Object.entries(fills).filter(([, f]) => f !== 'tested');
  assert.deepEqual(notGreen, [], 'every key of the picture is green');
  assert.equal(Object.keys(fills).length, 76);
  await saveWindowShot(station, 'inspection', 'keyboard-mac-all-green');

  xdo(station.display, ['keydown', 'a']);
  assert.equal(await fillOf('KeyA', 'highlight'), 'highlight', 'a tested key flashes red while held');
  xdo(station.display, ['keyup', 'a']);
  assert.equal(await fillOf('KeyA', 'tested'), 'tested', 'the red ends after the release');

  await station.switchTo('inspection');
  await station.driver.findElement({ css: '.kv-inspection-close' }).click();
  await waitFor(() => !station.windows().some((w) => w.label === 'inspection'), { what: 'the inspection window gone' });
});
