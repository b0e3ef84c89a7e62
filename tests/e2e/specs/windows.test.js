// Windows made from a page with their options, the refusal of a label in use, events sent to
// one window or to all, and the notice when a window is destroyed.
import assert from 'node:assert/strict';
import { SCREEN } from '../lib/display.js';
import { useEnvironment } from '../lib/fixture.js';
import { settledValue, waitFor } from '../lib/processes.js';

const env = useEnvironment();
let station;
let createdId;

// Page helpers (sent as source): record every event of the given names in window.__e2eEvents.
const recordEvents = async (names) => {
  window.__e2eEvents = window.__e2eEvents || [];
  for (const name of names) await window.__KELVRA__.listen(name, (e) => window.__e2eEvents.push(e));
  return true;
};
const recordedEvents = () => window.__e2eEvents || [];

env.test('a page creates a full-screen, always-on-top window without frame', async () => {
  station = await env.startStation();
  await station.invoke('main', 'close_splashscreen');
  const options = { url: '/inspection', fullscreen: true, alwaysOnTop: true, decorations: false, resizable: false, focus: true };
  const created = await station.page('main', (o) => window.__KELVRA__.windows.createWindow('inspection', o), options);
  assert.equal(created.ok, true, created.error);
  assert.ok(Number.isInteger(created.value) && created.value > 0, `the new window's id: ${created.value}`);
  createdId = created.value;

  // The window manager sets the state after the window shows: read until all of it is in.
  const win = await settledValue(
    () => station.windows().find((w) => w.label === 'inspection' && w.viewable),
    (w) => w && w.width === SCREEN.width && w.above && !w.decorated,
    { timeoutMs: 10000 },
  );
  assert.ok(win, 'the inspection window is shown');
  assert.deepEqual([win.x, win.y, win.width, win.height], [0, 0, SCREEN.width, SCREEN.height]);
  assert.equal(win.above, true, 'kept above');
  assert.equal(win.decorated, false, 'no frame');
  const page = await station.pageValue('inspection', () => ({ label: window.__KELVRA__.windows.currentLabel, path: location.pathname }));
  assert.deepEqual(page, { label: 'inspection', path: '/inspection' });
});

env.test('creating a window with a label in use is refused', async () => {
  const again = await station.page('main', () => window.__KELVRA__.windows.createWindow('inspection', { url: '/screen-test' }));
  assert.equal(again.ok, false);
  assert.ok(again.error.length > 0, 'the refusal has a text');
  assert.equal(station.windows().filter((w) => w.label === 'inspection').length, 1);
});

env.test('an event sent to one window reaches only it; a global event reaches every window', async () => {
  for (const label of ['main', 'inspection']) await station.pageValue(label, recordEvents, ['e2e-one', 'e2e-all', 'e2e-marker']);
  await station.pageValue('main', () => window.__KELVRA__.emitTo('inspection', 'e2e-one', { n: 1 }));
  await station.pageValue('inspection', () => window.__KELVRA__.emit('e2e-all', 'hello'));
  const inspection = await waitFor(async () => {
    const events = await station.pageValue('inspection', recordedEvents);
    return events.length >= 2 ? events : null;
  }, { what: 'events in the inspection window' });
  assert.deepEqual(
    inspection.map((e) => [e.event, e.payload, e.windowLabel]),
    [['e2e-one', { n: 1 }, 'main'], ['e2e-all', 'hello', 'inspection']],
  );
  // A marker sent after both: once it is in, an event sent twice would be in as well.
  await station.pageValue('main', () => window.__KELVRA__.emitTo('inspection', 'e2e-marker', null));
  const withMarker = await waitFor(async () => {
    const events = await station.pageValue('inspection', recordedEvents);
    return events.some((e) => e.event === 'e2e-marker') ? events : null;
  }, { what: 'the marker in the inspection window' });
  assert.deepEqual(withMarker.map((e) => e.event), ['e2e-one', 'e2e-all', 'e2e-marker'], 'no further events');
  const main = await station.pageValue('main', recordedEvents);
  assert.deepEqual(main.map((e) => [e.event, e.payload]), [['e2e-all', 'hello']], 'main gets only the global event');
});

env.test('closing a window from a page destroys it and tells the other pages', async () => {
  await station.pageValue('main', async () => {
    window.__e2eDestroyed = [];
    await window.__KELVRA__.windows.onDestroyed((label, id) => window.__e2eDestroyed.push([label, id]));
    return true;
  });
  assert.deepEqual(await station.page('main', () => window.__KELVRA__.windows.close('inspection')), { ok: true, value: null });
  const destroyed = await waitFor(async () => {
    const labels = await station.pageValue('main', () => window.__e2eDestroyed);
    return labels.length ? labels : null;
  }, { what: 'the destroyed notice' });
  assert.deepEqual(destroyed, [['inspection', createdId]], 'the notice names the window and its id');
  await waitFor(() => !station.windows().some((w) => w.label === 'inspection'), { what: 'the window gone from the screen' });
});
