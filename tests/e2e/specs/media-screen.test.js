// The screen colour test window: four solid colours in order, clicks advance, the controls
// hide a second after the pointer stops, the colour buttons choose, the close image closes.
import assert from 'node:assert/strict';
import { useEnvironment } from '../lib/fixture.js';
import { imageSize, pixelColor, saveScreenshot } from '../lib/pixels.js';
import { sleep, waitFor } from '../lib/processes.js';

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

/** The fill at the centre column, 150 px below the caption: nothing else is drawn there. */
async function centreFill(station, name) {
  const file = await saveScreenshot(station, SHOTS, name);
  const { width, height } = imageSize(file);
  return pixelColor(file, width / 2, height / 2 + 150);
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
  await waitFor(async () => (await station.pageValue('screenTest', state)).caption === '纯红色', { what: 'the red page' });
  assert.equal((await station.pageValue('screenTest', state)).controls, 2, 'the controls show at the start');
  await saveScreenshot(station, SHOTS, 'red-with-controls');

  await sleep(1300);
  assert.equal((await station.pageValue('screenTest', state)).controls, 0, 'the controls are gone a second later');
  const body = await station.driver.findElement({ css: '.kv-screen-test' });
  for (let i = 0; i < COLOURS.length; i += 1) {
    const [name, fill] = COLOURS[i];
    await sleep(1200); // the click's own pointer movement shows the controls for a second
    assert.equal((await station.pageValue('screenTest', state)).caption, name);
    assert.equal(await centreFill(station, `colour-${i}`), fill, `${name} fills the window`);
    await body.click();
  }
  assert.equal((await station.pageValue('screenTest', state)).caption, '纯红色', 'four clicks return to red');

  // A pointer movement shows the controls; a colour button then chooses without advancing.
  await station.driver.actions().move({ origin: body, x: 10, y: 10 }).perform();
  const white = await station.driver.findElement({ xpath: "//button[text()='纯白色']" });
  await white.click();
  const afterButton = await station.pageValue('screenTest', state);
  assert.equal(afterButton.caption, '纯白色');
  assert.equal(afterButton.controls, 2);
  await saveScreenshot(station, SHOTS, 'white-with-controls');

  // Keys do nothing; the close image closes the window.
  await station.driver.actions().sendKeys('\uE00C').perform();
  assert.equal((await station.pageValue('screenTest', state)).caption, '纯白色');
  assert.ok(station.windows().some((w) => w.label === 'screenTest' && w.viewable), 'Escape leaves the window open');
  await station.driver.actions().move({ origin: body, x: 20, y: 20 }).perform();
  const close = await station.driver.findElement({ css: '[aria-label="关闭"]' });
  await close.click();
  await waitFor(() => !station.windows().some((w) => w.label === 'screenTest'), { what: 'the window to close' });
}, { todo: 'unsteady: in one clean-clone run the screenTest window was gone when Escape was sent; it passed when run again' });
