// The trackpad and touch-screen tests in the real inspection window, with real X pointer events.
import assert from 'node:assert/strict';
import { useEnvironment } from '../lib/fixture.js';
import { centreOf, focusWindow, openTestPage, saveWindowShot, xdo } from '../lib/inspection.js';
import { settledValue, sleep, waitFor } from '../lib/processes.js';

const env = useEnvironment();
let station;

const noticeText = () => document.querySelector('.kv-alert').textContent;
const passShown = () => [...document.querySelectorAll('button')].some((b) => b.textContent === '正常');

env.test('trackpad: left click, right click, then the pointer path drawn in red', async () => {
  station = await env.startStation({ machine: 'apple-silicon-mba' });
  await station.invoke('main', 'close_splashscreen');
  await openTestPage(station, { title: '触控板检测 1/1', url: '/inspection/touch-panel', code: 'LaptopTouchPanel' });
  await focusWindow(station, 'inspection');
  const area = await centreOf(station, 'inspection', '.kv-trackpad-canvas');
  xdo(station.display, ['mousemove', String(area.x), String(area.y)]);

  xdo(station.display, ['click', '3']);
  await sleep(300);
  assert.match(await station.pageValue('inspection', noticeText), /左键/, 'a right click does nothing in step 1');
  xdo(station.display, ['click', '1']);
  await waitFor(async () => /右键/.test(await station.pageValue('inspection', noticeText)), { what: 'step 2' });
  assert.equal(await station.pageValue('inspection', passShown), false);
  await saveWindowShot(station, 'inspection', 'trackpad-step-2');
  xdo(station.display, ['click', '3']);
  await waitFor(async () => /下方区域/.test(await station.pageValue('inspection', noticeText)), { what: 'step 3' });
  assert.equal(await station.pageValue('inspection', passShown), true);

  // Two strokes: a zig-zag inside, out of the area and back in elsewhere.
  const { left, top } = area.box;
  const path = [[100, 100], [300, 200], [500, 120], [700, 400], [900, 300]];
  for (const [x, y] of path) {
    xdo(station.display, ['mousemove', String(Math.round(left + x)), String(Math.round(top + y))]);
    await sleep(40);
  }
  xdo(station.display, ['mousemove', '5', '5']);
  await sleep(60);
  xdo(station.display, ['mousemove', String(Math.round(left + 150)), String(Math.round(top + 500))]);
  await sleep(40);
  xdo(station.display, ['mousemove', String(Math.round(left + 400)), String(Math.round(top + 520))]);
  await sleep(100);

  const red = await station.pageValue('inspection', () => {
    const canvas = document.querySelector('.kv-trackpad-canvas');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const redAt = (x, y) => {
      const i = (Math.round(y) * canvas.width + Math.round(x)) * 4;
      return data[i] > 200 && data[i + 1] < 80 && data[i + 2] < 80 && data[i + 3] > 200;
    };
    let count = 0;
    for (let i = 0; i < data.length; i += 4) if (data[i] > 200 && data[i + 1] < 80 && data[i + 2] < 80 && data[i + 3] > 200) count += 1;
    return { count, onFirst: redAt(200, 150), joinedAcross: redAt(525, 310) };
  });
  assert.ok(red.count > 1000, `red stroke pixels: ${red.count}`);
  assert.equal(red.onFirst, true, 'the first stroke is drawn');
  assert.equal(red.joinedAcross, false, 're-entering starts a new stroke instead of joining the old one');
  await saveWindowShot(station, 'inspection', 'trackpad-strokes');
});

env.test('touch screen: a drag paints the cells passed; moving without a button paints nothing', async () => {
  await openTestPage(station, { title: '触控屏检测 1/1', url: '/inspection/touch-screen', code: 'LaptopTouchScreen' });
  await focusWindow(station, 'inspection');
  const cell = (n) => centreOf(station, 'inspection', `#grid-${n}`);
  const [c0, c6, c48] = [await cell(0), await cell(6), await cell(48)];
  xdo(station.display, ['mousemove', String(c0.x), String(c48.y)]);
  xdo(station.display, ['mousemove', String(c48.x), String(c48.y)]);
  await sleep(200);
  const touched = () => [...document.querySelectorAll('.kv-touch-cell.is-touched')].map((n) => n.id);
  assert.deepEqual(await station.pageValue('inspection', touched), []);

  xdo(station.display, ['mousemove', String(c0.x), String(c0.y), 'mousedown', '1']);
  for (let step = 1; step <= 12; step += 1) {
    const x = c0.x + ((c6.x - c0.x) * step) / 12;
    xdo(station.display, ['mousemove', String(Math.round(x)), String(c0.y)]);
    await sleep(30);
  }
  const hiddenWhileMoving = await station.pageValue('inspection', () => document.querySelector('.kv-inspection-header.is-hidden') !== null);
  await saveWindowShot(station, 'inspection', 'touch-screen-moving');
  xdo(station.display, ['mouseup', '1']);
  assert.equal(hiddenWhileMoving, true, 'the frame is hidden while moving');
  const firstRow = ['grid-0', 'grid-1', 'grid-2', 'grid-3', 'grid-4', 'grid-5', 'grid-6'];
  const painted = await settledValue(() => station.pageValue('inspection', touched), (ids) => ids.length >= firstRow.length);
  assert.deepEqual(painted, firstRow);
  assert.equal(await station.pageValue('inspection', passShown), true);
  await saveWindowShot(station, 'inspection', 'touch-screen-row-painted');
});
