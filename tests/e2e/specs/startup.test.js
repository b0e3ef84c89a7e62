// Start-up as the user sees it: the splash on screen while the main window's page runs
// hidden; close_splashscreen ends the splash and shows main; rejected calls reach the page
// as their texts; the log holds this run only.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { useEnvironment } from '../lib/fixture.js';
import { waitFor } from '../lib/processes.js';
import { machineOsVersion, processStartMs } from '../lib/station.js';
import { watchWindows } from '../lib/x11.js';

const env = useEnvironment();
const OK_TRUE = '{"data":true,"code":200,"resultMessage":""}';
const STALE_LINE = '[2020-01-01 00:00:00.000000 INFO  app::earlier] - a line of an earlier run';
let station;

const byLabel = (windows) => Object.fromEntries(windows.map((w) => [w.label, w]));

env.test('right after start the splash is shown and main runs hidden', async () => {
  // Watched from the launch on: the main page may end the splash phase by itself.
  const watch = watchWindows(env.screen.display);
  let records;
  try {
    station = await env.startStation({
      prepare: (resources) => {
        fs.mkdirSync(path.join(resources, 'log'));
        fs.writeFileSync(path.join(resources, 'log/output.log'), `${STALE_LINE}\n`);
      },
    });
    const label = await station.pageValue('main', () => window.__KELVRA__.windows.currentLabel);
    assert.equal(label, 'main', 'the main page runs');
  } finally {
    records = watch.stop();
  }
  const first = records.map((r) => byLabel(r.windows)).find((w) => w.splashscreen?.viewable || w.main?.viewable);
  assert.ok(first, 'a window came on screen');
  assert.equal(first.splashscreen?.viewable, true, 'the splash is the first window on screen');
  assert.equal(first.main?.viewable, false, 'main exists and is hidden meanwhile');
  assert.equal(first.splashscreen.decorated, false, 'the splash has no frame');
  assert.deepEqual([first.splashscreen.width, first.splashscreen.height], [1280, 800]);
});

env.test('close_splashscreen closes the splash and shows main; a second call is harmless', async () => {
  assert.deepEqual(await station.invoke('main', 'close_splashscreen'), { ok: true, value: OK_TRUE });
  const windows = await waitFor(() => {
    const w = byLabel(station.windows());
    return w.main?.viewable && !w.splashscreen ? w : null;
  }, { what: 'main shown and the splash gone' });
  assert.equal(windows.main.decorated, true, 'main has its frame');
  assert.deepEqual([windows.main.width, windows.main.height], [1280, 800]);
  // Presented as a Mac, the main window shows its page, not the unsupported-system text.
  const shown = await waitFor(async () => {
    const page = await station.pageValue('main', async () => ({
      osType: await window.__KELVRA__.facts.osType(),
      osVersion: await window.__KELVRA__.facts.osVersion(),
      text: document.body.innerText.trim(),
    }));
    return page.text ? page : null;
  }, { what: 'the main page to render' });
  assert.deepEqual([shown.osType, shown.osVersion], ['Darwin', machineOsVersion(station.machine)]);
  assert.ok(!shown.text.includes('暂不支持当前操作系统'), `main shows its page, not: ${shown.text}`);

  assert.deepEqual(await station.invoke('main', 'close_splashscreen'), { ok: true, value: OK_TRUE });
  assert.deepEqual(station.windows().map((w) => [w.label, w.viewable]), [['main', true]]);
});

env.test('unknown names, wrong letter case and bad arguments are rejected with their texts', async () => {
  const cases = [
    ['get_usb_info', undefined, 'command get_usb_info not found'],
    ['Close_Splashscreen', undefined, 'command Close_Splashscreen not found'],
  ];
  for (const [command, args, text] of cases) {
    assert.deepEqual(await station.invoke('main', command, args), { ok: false, error: text });
  }
  const missing = await station.invoke('main', 'set_log', { logType: 'info' });
  assert.equal(missing.ok, false);
  assert.match(missing.error, /^invalid args `context` for command `set_log`: ./);
});

env.test('the log file holds the lines of this run and only of this run', async () => {
  const marker = `e2e marker ${Date.now()}`;
  const reply = await station.invoke('main', 'set_log', { logType: 'warn', context: marker });
  assert.deepEqual(reply, { ok: true, value: null });
  const text = await waitFor(() => {
    const t = station.logText();
    return t.includes(marker) ? t : null;
  }, { what: 'the page line in the log' });

  assert.ok(!text.includes(STALE_LINE), 'the previous run\'s log is gone');
  const lines = text.split('\n').filter((l) => l.startsWith('['));
  const layout = /^\[(\d{4}-\d\d-\d\d[T ]\d\d:\d\d:\d\d)\.\d{6} (INFO |WARN |ERROR) [a-z_:]+\] - /;
  for (const line of lines) assert.match(line, layout);
  assert.ok(lines.some((l) => / INFO  app::invoke::commands\] - close_splashscreen: success$/.test(l)), 'close_splashscreen line');
  assert.ok(lines.some((l) => l.startsWith('[') && l.includes(' WARN  ') && l.endsWith(`] - ${marker}`)), 'the page\'s warn line');

  // Every line was written by this run: none older than the process (local time stamps).
  const started = processStartMs(station.pid) - 1000;
  for (const line of lines) {
    const stamp = new Date(line.match(layout)[1].replace(' ', 'T')).getTime();
    assert.ok(stamp >= Math.floor(started / 1000) * 1000, `line older than this run: ${line}`);
  }
});
