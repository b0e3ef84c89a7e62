// The trackpad and touch-screen tests in the real inspection window, with real X pointer events.
import assert from 'node:assert/strict';
import { useEnvironment } from '../lib/fixture.js';
import { centreOf, focusWindow, movePointerSeen, openTestPage, saveWindowShot, xdo } from '../lib/inspection.js';
import { settledValue, waitFor } from '../lib/processes.js';

const env = useEnvironment();
let station;

const noticeText = () => document.querySelector('.kv-alert').textContent;
const passShown = () => [...document.querySelectorAll('button')].some((b) => b.textContent === '正常');

// The page confirms a step this long after the release that ends it (trackpadRules.ts).
const STEP_CONFIRM_MS = 100;

// In the page: a trail of the notice's texts as they change and, for each release, "settled
// <button>" once the page's own step timer of that release has had its turn (a timer set after
// it, as long, fires after it), in window.__e2eTrail.
const watchTrackpad = (confirmMs) => {
  const trail = (window.__e2eTrail = []);
  const notice = () => document.querySelector('.kv-alert')?.textContent ?? '';
  let last = notice();
  trail.push(`notice ${last}`);
  // Added after the page's own listener, so it runs after it, and its timer is set after the page's.
  window.addEventListener('mouseup', (e) => setTimeout(() => trail.push(`settled ${e.button}`), confirmMs));
  new MutationObserver(() => {
    if (notice() !== last) trail.push(`notice ${(last = notice())}`);
  }).observe(document.body, { subtree: true, childList: true, characterData: true });
  return true;
};
const trailOf = async (station) =>
  (await station.pageValue('inspection', () => window.__e2eTrail)).map((entry) =>
    entry.replace(/^notice .*左键.*$/, 'notice left').replace(/^notice .*右键.*$/, 'notice right'),
  );

// The red pixels of the trackpad canvas: their count, and whether the points given are red.
const redOfCanvas = (points) => {
  const canvas = document.querySelector('.kv-trackpad-canvas');
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  const isRed = (i) => data[i] > 200 && data[i + 1] < 80 && data[i + 2] < 80 && data[i + 3] > 200;
  let count = 0;
  for (let i = 0; i < data.length; i += 4) if (isRed(i)) count += 1;
  return { count, at: points.map(([x, y]) => isRed((Math.round(y) * canvas.width + Math.round(x)) * 4)) };
};

env.test('trackpad: left click, right click, then the pointer path drawn in red', async () => {
  station = await env.startStation({ machine: 'apple-silicon-mba' });
  await station.invoke('main', 'close_splashscreen');
  await openTestPage(station, { title: '触控板检测 1/1', url: '/inspection/touch-panel', code: 'LaptopTouchPanel' });
  await focusWindow(station, 'inspection');
  const area = await centreOf(station, 'inspection', '.kv-trackpad-canvas');
  await movePointerSeen(station, 'inspection', area.x, area.y);
  await station.pageValue('inspection', watchTrackpad, STEP_CONFIRM_MS);

  // A right click in step 1 does nothing, seen once the page has handled its release fully.
  xdo(station.display, ['click', '3']);
  await waitFor(async () => (await trailOf(station)).includes('settled 2'), { what: 'the right click handled' });
  assert.deepEqual(await trailOf(station), ['notice left', 'settled 2'], 'a right click does nothing in step 1');
  xdo(station.display, ['click', '1']);
  await waitFor(async () => /右键/.test(await station.pageValue('inspection', noticeText)), { what: 'step 2' });
  assert.equal(await station.pageValue('inspection', passShown), false);
  await saveWindowShot(station, 'inspection', 'trackpad-step-2');
  xdo(station.display, ['click', '3']);
  await waitFor(async () => /下方区域/.test(await station.pageValue('inspection', noticeText)), { what: 'step 3' });
  assert.equal(await settledValue(() => station.pageValue('inspection', passShown), (shown) => shown), true, '"正常" shown in step 3');

  // Two strokes: a zig-zag inside, out of the area and back in elsewhere; each move seen by the page.
  const { left, top } = area.box;
  const path = [[100, 100], [300, 200], [500, 120], [700, 400], [900, 300]];
  for (const [x, y] of path) await movePointerSeen(station, 'inspection', left + x, top + y);
  await movePointerSeen(station, 'inspection', 5, 5);
  await movePointerSeen(station, 'inspection', left + 150, top + 500);
  await movePointerSeen(station, 'inspection', left + 400, top + 520);

  // The middle of the last segment red: every move before it is drawn.
  const points = [[200, 150], [525, 310], [275, 510]];
  const red = await settledValue(() => station.pageValue('inspection', redOfCanvas, points), (r) => r.at[2]);
  assert.equal(red.at[2], true, 'the second stroke is drawn');
  assert.ok(red.count > 1000, `red stroke pixels: ${red.count}`);
  assert.equal(red.at[0], true, 'the first stroke is drawn');
  assert.equal(red.at[1], false, 're-entering starts a new stroke instead of joining the old one');
  await saveWindowShot(station, 'inspection', 'trackpad-strokes');
});

env.test('touch screen: a drag paints the cells passed; moving without a button paints nothing', async () => {
  await openTestPage(station, { title: '触控屏检测 1/1', url: '/inspection/touch-screen', code: 'LaptopTouchScreen' });
  await focusWindow(station, 'inspection');
  const cell = (n) => centreOf(station, 'inspection', `#grid-${n}`);
  const [c0, c6, c48] = [await cell(0), await cell(6), await cell(48)];
  // Along the bottom row without a button: seen by the page, and painting nothing (the cells
  // painted at the end are the drag's alone).
  await movePointerSeen(station, 'inspection', c0.x, c48.y);
  await movePointerSeen(station, 'inspection', c48.x, c48.y);
  const touched = () => [...document.querySelectorAll('.kv-touch-cell.is-touched')].map((n) => n.id);
  assert.deepEqual(await station.pageValue('inspection', touched), []);

  await movePointerSeen(station, 'inspection', c0.x, c0.y);
  xdo(station.display, ['mousedown', '1']);
  for (let step = 1; step <= 12; step += 1) await movePointerSeen(station, 'inspection', c0.x + ((c6.x - c0.x) * step) / 12, c0.y);
  const hidden = () => document.querySelector('.kv-inspection-header.is-hidden') !== null;
  const hiddenWhileMoving = await settledValue(() => station.pageValue('inspection', hidden), (isHidden) => isHidden);
  await saveWindowShot(station, 'inspection', 'touch-screen-moving');
  xdo(station.display, ['mouseup', '1']);
  assert.equal(hiddenWhileMoving, true, 'the frame is hidden while moving');
  const firstRow = ['grid-0', 'grid-1', 'grid-2', 'grid-3', 'grid-4', 'grid-5', 'grid-6'];
  const painted = await settledValue(() => station.pageValue('inspection', touched), (ids) => ids.length >= firstRow.length);
  assert.deepEqual(painted, firstRow);
  assert.equal(await settledValue(() => station.pageValue('inspection', passShown), (shown) => shown), true, '"正常" shown');
  await saveWindowShot(station, 'inspection', 'touch-screen-row-painted');
});
