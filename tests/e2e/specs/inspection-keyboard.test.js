// The keyboard and Touch Bar tests in the real inspection window, with real X key events.
import assert from 'node:assert/strict';
import { useEnvironment } from '../lib/fixture.js';
import { focusWindow, logLinesWith, openTestPage, saveWindowShot, xdo } from '../lib/inspection.js';
import { settledValue, sleep, waitFor } from '../lib/processes.js';
import { clickInInspection, keyFills, MAC_KEYS } from '../lib/test-pages.js';

const env = useEnvironment();
let station;

const keyCodesText = () => document.querySelector('[data-testid="key-codes"]').textContent;
/** The fill of key `code` once it is `expected`, or what it still is after a short wait. */
const fillOf = (code, expected, timeoutMs) =>
  settledValue(async () => (await station.pageValue('inspection', keyFills))[code], (fill) => fill === expected, { timeoutMs });
/** The list of codes once it reads `expected` (it is redrawn just after the keys). */
const codesText = (expected) => settledValue(() => station.pageValue('inspection', keyCodesText), (text) => text === expected);

// The page's rules (pressRules.ts, keyboard.css): a first press is forgotten after 2 s; the
// fill fades over 0.2 s. Their exact times are unit-tested with fake timers; here they are
// checked on the page's own clock, which a busy machine makes late, never early.
const SECOND_PRESS_WINDOW_MS = 2000;
const FADE_MS = 200;
// A page timer fires at its time or later; the page's clock and its timer differ by a tick.
const CLOCK_TICK_MS = 20;

// In the page: the history of key `code` in window.__e2eKeys[code]: its presses (page time),
// its fills as they change, and its first press's fade: the transition's length and the
// colours at its start, half-way and end (the transition is then finished at once).
const watchKey = (code) => {
  const key = document.querySelector(`[data-code="${code}"]`);
  const fillOf = () => key.className.match(/kv-key-fill-(\w+)/)[1];
  const history = { presses: [], fills: [{ fill: fillOf(), at: performance.now() }], fade: null };
  (window.__e2eKeys ??= {})[code] = history;
  const untestedColour = getComputedStyle(key).backgroundColor;
  new MutationObserver(() => {
    const fill = fillOf();
    if (fill !== history.fills[history.fills.length - 1].fill) history.fills.push({ fill, at: performance.now() });
  }).observe(key, { attributes: true, attributeFilter: ['class'] });
  // After the page's own listener (both on the window, in the capture phase): the class is set.
  window.addEventListener(
    'keydown',
    (e) => {
      if (e.code !== code || e.repeat) return;
      history.presses.push(performance.now());
      if (history.fade) return;
      getComputedStyle(key).backgroundColor; // the new class's style, which starts the transition
      const fade = key.getAnimations().find((a) => a.transitionProperty === 'background-color');
      if (!fade) {
        history.fade = { missing: true };
        return;
      }
      fade.pause();
      const duration = fade.effect.getComputedTiming().duration;
      fade.currentTime = duration / 2;
      const halfWay = getComputedStyle(key).backgroundColor;
      fade.finish();
      history.fade = { duration, from: untestedColour, halfWay, to: getComputedStyle(key).backgroundColor };
    },
    true,
  );
  return true;
};
const keyHistory = (code) => window.__e2eKeys[code];

/** The key's first fills; `count` of them. */
const fillsOf = (history, count = history.fills.length) => history.fills.slice(0, count).map((f) => f.fill);
/** The key's history once its fills begin with `fills` (bounded; the last one read otherwise). */
const historyWhen = (station, code, fills, timeoutMs = 10000) =>
  settledValue(() => station.pageValue('inspection', keyHistory, code), (h) => fillsOf(h, fills.length).join() === fills.join(), { timeoutMs });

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
  // The key-downs the window had when "正常" showed: the twelfth distinct key brings it, not twelve F1s.
  await station.pageValue('inspection', () => {
    let presses = 0;
    // Counted before the page's own listener sees the key (the capture phase comes first).
    window.addEventListener('keydown', () => (presses += 1), true);
    const passShown = () => [...document.querySelectorAll('button')].some((b) => b.textContent === '正常');
    const watch = new MutationObserver(() => {
      if (!passShown()) return;
      window.__e2ePassAt = presses;
      watch.disconnect();
    });
    watch.observe(document.body, { subtree: true, childList: true, characterData: true });
    return true;
  });
  xdo(station.display, ['key', '--delay', '40', ...Array(12).fill('F1')]);
  xdo(station.display, ['key', '--delay', '40', 'F12', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'F11']);
  const passAt = await waitFor(() => station.pageValue('inspection', () => window.__e2ePassAt), { what: '"正常" shown' });
  assert.equal(passAt, 23, 'F1 twelve times is not enough; the eleven other keys after them are');
  await saveWindowShot(station, 'inspection', 'touch-bar-complete');
  xdo(station.display, ['key', 'Escape']);
  await waitFor(() => !station.windows().some((w) => w.label === 'inspection'), { what: 'Escape closed the window' });
});

env.test('keyboard: a held key counts once and fades in, a press after a forgotten one is a first press, Escape is marked and keeps the window', async () => {
  await env.stopStation(station);
  station = await env.startStation({ machine: 'apple-silicon-mba' });
  await station.invoke('main', 'close_splashscreen');
  await openTestPage(station, keyboardStart());
  await focusWindow(station, 'inspection');
  assert.ok(logLinesWith(station, 'disable_keyboard').length > 0, 'the keyboard is locked when the page starts');

  // A held key: one press, drawn once and forgotten after 2 s; its fill fades in.
  await station.pageValue('inspection', watchKey, 'KeyB');
  xdo(station.display, ['keydown', 'b']);
  await sleep(1500); // held: the key repeats
  xdo(station.display, ['keyup', 'b']);
  const b = await historyWhen(station, 'KeyB', ['untested', 'once', 'untested']);
  assert.deepEqual(fillsOf(b, 3), ['untested', 'once', 'untested'], 'a held key counts once, and a single press is forgotten');
  assert.equal(b.presses.length, 1, 'repeats are no presses');
  const forgottenAfter = b.fills[2].at - b.presses[0];
  assert.ok(forgottenAfter >= SECOND_PRESS_WINDOW_MS - CLOCK_TICK_MS, `a single press stays drawn 2 s (forgotten after ${Math.round(forgottenAfter)} ms)`);
  assert.deepEqual(b.fade, { duration: FADE_MS, from: 'rgb(51, 51, 51)', halfWay: b.fade.halfWay, to: 'rgba(63, 140, 255, 0.41)' });
  assert.ok(![b.fade.from, b.fade.to].includes(b.fade.halfWay), `the fill fades (half-way: ${b.fade.halfWay})`);
  assert.equal(await codesText('KeyB'), 'KeyB', 'repeats are not listed');

  // A press after the first one is forgotten is a first press again.
  await station.pageValue('inspection', watchKey, 'KeyC');
  xdo(station.display, ['key', 'c']);
  assert.deepEqual(fillsOf(await historyWhen(station, 'KeyC', ['untested', 'once', 'untested']), 3), ['untested', 'once', 'untested']);
  xdo(station.display, ['key', 'c']);
  const c = await historyWhen(station, 'KeyC', ['untested', 'once', 'untested', 'once']);
  assert.deepEqual(fillsOf(c, 4), ['untested', 'once', 'untested', 'once'], 'the late second press counts as a first press');

  await station.pageValue('inspection', watchKey, 'Escape');
  xdo(station.display, ['key', 'Escape']);
  assert.deepEqual(fillsOf(await historyWhen(station, 'Escape', ['untested', 'once']), 2), ['untested', 'once']);
  assert.equal(await codesText('KeyB KeyC KeyC Escape'), 'KeyB KeyC KeyC Escape');
  // A command answered after the key: a close the key had asked for would be done by then.
  assert.equal((await station.invoke('inspection', 'get_os_info')).ok, true);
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

  await clickInInspection(station, { css: '.kv-inspection-close' });
  await waitFor(() => !station.windows().some((w) => w.label === 'inspection'), { what: 'the inspection window gone' });
});
