// The screen colour test window: four solid colours in order, clicks advance, the controls
// hide a second after the pointer stops, the colour buttons choose, the close image closes.
import assert from 'node:assert/strict';
import { useEnvironment } from '../lib/fixture.js';
import { saveScreenshot, screenColourFromCentre } from '../lib/pixels.js';
import { settledValue, waitFor } from '../lib/processes.js';

const env = useEnvironment();
const SHOTS = 'media-screen';
const COLOURS = [
  ['纯红色', '#FF0000'],
  ['纯绿色', '#00FF00'],
  ['纯白色', '#FFFFFF'],
  ['纯黑色', '#000000'],
];

const state = () => ({
  caption: document.querySelector('.kv-screen-caption')?.textContent,
  controls: document.querySelectorAll('.kv-screen-bar-visible').length,
});

const controlsShown = async (station) => (await station.pageValue('screenTest', state)).controls;

/**
 * Moves the pointer over the window and waits for the bars it shows. Two steps: a move to
 * where the pointer already is sends no movement to the page.
 */
async function showControls(station, body) {
  await station.driver.actions().move({ origin: body, x: 10, y: 10 }).move({ origin: body, x: 20, y: 20 }).perform();
  await waitFor(async () => (await controlsShown(station)) === 2, { what: 'the controls to show' });
}

/**
 * Clicks a control of the bars. The pointer is first moved over the window, which shows the
 * bars for a second; on a slow machine they may hide again before the click lands, and the
 * driver then refuses the click as not interactable (it never clicks elsewhere): move and
 * click again. A click that closes the window ends while the driver still reports on it.
 */
async function clickControl(station, body, locator, { closesWindow = false } = {}) {
  for (let attempt = 1; ; attempt += 1) {
    await showControls(station, body);
    try {
      await (await station.driver.findElement(locator)).click();
      return;
    } catch (e) {
      if (closesWindow && e.name === 'NoSuchWindowError') return;
      if (e.name !== 'ElementNotInteractableError' || attempt === 5) throw e;
    }
  }
}

/** Waits for the bars to hide (a second after the pointer's last movement). */
const controlsHidden = (station) =>
  waitFor(async () => (await controlsShown(station)) === 0, { timeoutMs: 5000, what: 'the controls to hide' });

/**
 * The fill at the centre column, 150 px below the caption (nothing else is drawn there), once
 * the screen shows `expected` or what it still shows after a wait; the screen is saved too.
 */
async function centreFill(station, name, expected) {
  const fill = await settledValue(() => screenColourFromCentre(station, 0, 150), (colour) => colour === expected, { timeoutMs: 5000 });
  await saveScreenshot(station, SHOTS, name);
  return fill;
}

env.test('the screen colour test cycles four exact colours and hides its controls after a second', async () => {
  const station = await env.startStation({ machine: 'intel-t2-mbp16' });
  await waitFor(() => !station.windows().some((w) => w.label === 'splashscreen'), { timeoutMs: 20000, what: 'the splash to go' });
  await station.pageValue('main', () =>
    window.__KELVRA__.windows.createWindow('screenTest', {
      url: '/screen-test',
      decorations: false,
      alwaysOnTop: true,
      fullscreen: true,
      focus: true,
      resizable: false,
    }),
  );
  await waitFor(() => station.windows().some((w) => w.label === 'screenTest' && w.viewable), { what: 'the screenTest window' });
  await station.switchTo('screenTest');
  const start = await waitFor(async () => {
    const shown = await station.pageValue('screenTest', state);
    return shown.caption === '纯红色' ? shown : null;
  }, { what: 'the red page' });
  assert.equal(start.controls, 2, 'the controls show at the start');
  await saveScreenshot(station, SHOTS, 'red-with-controls');

  await controlsHidden(station);
  const body = await station.driver.findElement({ css: '.kv-screen-test' });
  for (let i = 0; i < COLOURS.length; i += 1) {
    const [name, fill] = COLOURS[i];
    await controlsHidden(station); // the click's own pointer movement showed them
    assert.equal((await station.pageValue('screenTest', state)).caption, name);
    assert.equal(await centreFill(station, `colour-${i}`, fill), fill, `${name} fills the window`);
    await body.click();
  }
  assert.equal((await station.pageValue('screenTest', state)).caption, '纯红色', 'four clicks return to red');

  // A pointer movement shows the controls; a colour button then chooses without advancing.
  await clickControl(station, body, { xpath: "//button[text()='纯白色']" });
  assert.equal((await station.pageValue('screenTest', state)).caption, '纯白色', 'the button chose white; the click did not advance');
  await showControls(station, body);
  await saveScreenshot(station, SHOTS, 'white-with-controls');

  // Keys do nothing; the close image closes the window.
  await station.driver.actions().sendKeys('\uE00C').perform();
  assert.equal((await station.pageValue('screenTest', state)).caption, '纯白色');
  assert.ok(station.windows().some((w) => w.label === 'screenTest' && w.viewable), 'Escape leaves the window open');
  await clickControl(station, body, { css: '[aria-label="关闭"]' }, { closesWindow: true });
  await waitFor(() => !station.windows().some((w) => w.label === 'screenTest'), { what: 'the window to close' });
});
