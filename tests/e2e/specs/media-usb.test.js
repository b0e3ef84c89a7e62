// The USB port test on the real station: the tool stand-in's USB answer is replaced while the
// page watches (samples/README.md), and the page passes by itself once as many distinct
// devices have been seen as the chosen port count; "异常" fails it.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { useEnvironment } from '../lib/fixture.js';
import { collectedResults, openTestPage } from '../lib/media-pages.js';
import { saveScreenshot } from '../lib/pixels.js';
import { scaled, waitFor } from '../lib/processes.js';
import { chooseUsbPortCount, clickTestButton } from '../lib/test-pages.js';
import { plugUsbDevices, usbId } from '../lib/usb-devices.js';

const env = useEnvironment();
const SHOTS = 'media-usb';
const USB_PAGE = { url: '/inspection/usb-interface', code: 'LaptopUsbInterface', title: 'USB检测 1/1' };

/** A station whose USB answers come from a fresh override folder. */
async function stationWithUsb(devices) {
  const overrides = fs.mkdtempSync(path.join(env.workDir, 'usb-'));
  plugUsbDevices(overrides, devices);
  process.env.KELVRA_TOOL_OUTPUT_OVERRIDES = overrides;
  try {
    return { station: await env.startStation({ machine: 'intel-t2-mbp16' }), overrides };
  } finally {
    delete process.env.KELVRA_TOOL_OUTPUT_OVERRIDES;
  }
}

const rows = () => [...document.querySelectorAll('.kv-usb-port')].map((row) => `${row.textContent}:${row.getAttribute('aria-checked')}`);

env.test('the USB test passes by itself at the third distinct device with a count of 3', async () => {
  const { station, overrides } = await stationWithUsb([{ bus: 1, name: 'Stick' }, { bus: 2, name: 'Mouse' }]);
  await openTestPage(station, USB_PAGE);
  await station.switchTo('inspection');
  await waitFor(() => station.pageValue('inspection', () => document.querySelector('.kv-usb-panel') !== null), { what: 'the USB page' });
  await chooseUsbPortCount(station, 3);
  await waitFor(async () => (await station.pageValue('inspection', rows)).join() === 'USB1:true,USB2:true,USB3:false', {
    timeoutMs: 15000,
    what: 'two ports ticked',
  });
  await saveScreenshot(station, SHOTS, 'two-of-three');
  assert.deepEqual(await collectedResults(station), [], 'no result with two devices');

  const pluggedAt = Date.now();
  plugUsbDevices(overrides, [{ bus: 2, name: 'Mouse' }, { bus: 3, name: 'Disk' }]);
  const results = await waitFor(async () => {
    const got = await collectedResults(station);
    return got.length > 0 ? got : null;
  }, { timeoutMs: 15000, what: 'the automatic pass' });
  assert.deepEqual(results, [[{ code: 'LaptopUsbInterface', result: '1' }]]);
  // About a second's poll and a frame on a quiet machine; the margin holds on a busy one.
  assert.ok(Date.now() - pluggedAt < scaled(5000), `passed within a few seconds of the plug (${Date.now() - pluggedAt} ms)`);
  assert.equal(usbId(3), '0x03');
  const log = station.logText();
  assert.match(log, /app handle start_usb_event/);
});

env.test('"异常" fails the USB test, and leaving the page stops the USB watch', async () => {
  const { station } = await stationWithUsb([{ bus: 1, name: 'Stick' }]);
  await openTestPage(station, USB_PAGE);
  await station.switchTo('inspection');
  await waitFor(() => station.pageValue('inspection', () => document.querySelector('.kv-usb-panel') !== null), { what: 'the USB page' });
  await chooseUsbPortCount(station, 4);
  await waitFor(async () => (await station.pageValue('inspection', rows))[0] === 'USB1:true', { timeoutMs: 15000, what: 'one port ticked' });
  await saveScreenshot(station, SHOTS, 'one-of-four');
  await clickTestButton(station, '异常'); // the main window moves the window on, which WebDriver may report instead
  const results = await waitFor(async () => {
    const got = await collectedResults(station);
    return got.length > 0 ? got : null;
  }, { what: 'the failure' });
  assert.deepEqual(results, [[{ code: 'LaptopUsbInterface', result: '2' }]]);
  // The main window walks on from the result (the next item's page, or the window's close), and
  // the page stops the watch when it is left: after the main window's answer, never with the result.
  await waitFor(() => /app handle stop_usb_event/.test(station.logText()), { what: 'stop_usb_event' });
  const log = station.logText();
  const left = log.search(/onInspectionComplete -> (emit inspectionStart|\w+ close window)/);
  assert.ok(left >= 0, 'the main window walked on from the result');
  assert.ok(log.indexOf('app handle stop_usb_event') > left, 'the watch stopped once the page was left, not with the result');
});
