// The start-up bench's panel watch, on a stand-in page whose repeating timers never tick (as
// in the hidden main window, where they are slowed to about once a second): it must settle on
// the DOM change that completes the panel.
import assert from 'node:assert/strict';
import { afterEach, test } from 'node:test';
import { watchPanelComplete } from './main-panel.js';

const LINES = [{ label: '型号', text: 'MacBook Pro' }, { label: '序列号', text: 'C02' }];
const ITEMS = ['键盘', '触控板'];

/** A page holding `lines` and `names`, and the DOM observers the watch made (fired by the test). */
function standInPage() {
  const page = { lines: [], names: [], observers: [] };
  const line = ({ label, text }) => ({
    closest: () => null,
    querySelector: (selector) => ({ textContent: selector === '.kv-info-label' ? label : text }),
  });
  globalThis.window = {};
  globalThis.document = {
    body: {},
    querySelectorAll: (selector) =>
      selector.includes('info-panel') ? page.lines.map(line) : page.names.map((textContent) => ({ textContent })),
  };
  globalThis.MutationObserver = class {
    constructor(callback) {
      this.callback = callback;
      this.connected = false;
      page.observers.push(this);
    }
    observe() {
      this.connected = true;
    }
    disconnect() {
      this.connected = false;
    }
  };
  globalThis.setInterval = () => 0;
  page.change = (lines, names) => {
    Object.assign(page, { lines, names });
    for (const o of page.observers) if (o.connected) o.callback([]);
  };
  return page;
}

const realSetInterval = globalThis.setInterval;
afterEach(() => {
  for (const name of ['window', 'document', 'MutationObserver']) delete globalThis[name];
  globalThis.setInterval = realSetInterval;
});

/** The watch's outcome once the pending callbacks have run, or 'pending'. */
const outcome = () => Promise.race([globalThis.window.__panelComplete, new Promise((resolve) => setImmediate(() => resolve('pending')))]);

test('settles on the DOM change that completes the panel, not before, and stops watching', async () => {
  const page = standInPage();
  watchPanelComplete(LINES, ITEMS);
  const steps = [
    { lines: LINES.slice(0, 1), names: [], want: 'pending' },
    { lines: LINES, names: ITEMS.slice(0, 1), want: 'pending' },
    { lines: [...LINES, { label: '内存', text: '16GB' }], names: ITEMS, want: 'pending' },
    { lines: LINES, names: [...ITEMS, '摄像头'], want: 'settled' },
  ];
  for (const { lines, names, want } of steps) {
    page.change(lines, names);
    const got = await outcome();
    assert.equal(got === 'pending' ? 'pending' : 'settled', want, JSON.stringify({ lines, names }));
    if (got !== 'pending') assert.equal(got.already, false);
  }
  assert.equal(page.observers.some((o) => o.connected), false);
});

test('a panel complete at the first look settles at once', async () => {
  const page = standInPage();
  page.lines = LINES;
  page.names = ITEMS;
  watchPanelComplete(LINES, ITEMS);
  assert.equal((await outcome()).already, true);
});
