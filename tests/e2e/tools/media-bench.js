// Benchmarks of the media and port tests on the real station (bench/e2e_media.sh runs it):
//  - USB port test: from the tool's answer changing to the port row ticked and painted
//    (goal under 1.5 s: one poll period plus a frame), over DEVICES plugs at random phases;
//  - speaker test: a recording of RECORD_SECONDS (default 60) stopped by "扬声器异常": time
//    from the click to the microphone step (stop, WAV encoding, file written; goal under
//    300 ms) and the file's size (goal under 12 MB).
//   node tools/media-bench.js
import fs from 'node:fs';
import path from 'node:path';
import { startBenchSetting } from '../lib/bench-setting.js';
import { openTestPage } from '../lib/media-pages.js';
import { sleep, waitFor } from '../lib/processes.js';
import { Station } from '../lib/station.js';
import { plugUsbDevices } from '../lib/usb-devices.js';
import { median } from '../lib/figures.js';

const DEVICES = Number(process.env.DEVICES || 8);
const RECORD_SECONDS = Number(process.env.RECORD_SECONDS || 60);
const GOAL_TICK_MS = 1500;
const GOAL_WRITE_MS = 300;
const GOAL_FILE_BYTES = 12 * 1000 * 1000;

/** In the page: the wall-clock time each port row was first painted ticked. */
const watchTicks = () => {
  window.__benchTicks = {};
  const list = document.querySelector('.kv-usb-ports');
  const stamp = () => {
    document.querySelectorAll('.kv-usb-port[aria-checked="true"]').forEach((row) => {
      const name = row.textContent;
      if (window.__benchTicks[name] !== undefined) return;
      window.__benchTicks[name] = null;
      requestAnimationFrame(() => requestAnimationFrame(() => (window.__benchTicks[name] = Date.now())));
    });
  };
  new MutationObserver(stamp).observe(list, { subtree: true, attributes: true, childList: true });
  stamp();
  return true;
};

async function benchUsb(screen, workDir) {
  const overrides = fs.mkdtempSync(path.join(workDir, 'usb-'));
  plugUsbDevices(overrides, [{ bus: 1, name: 'Device 1' }]);
  process.env.KELVRA_TOOL_OUTPUT_OVERRIDES = overrides;
  const station = await Station.start({ display: screen.display, workDir, machine: 'intel-t2-mbp16' });
  delete process.env.KELVRA_TOOL_OUTPUT_OVERRIDES;
  const latencies = [];
  try {
    await openTestPage(station, { url: '/inspection/usb-interface', code: 'LaptopUsbInterface' });
    await station.switchTo('inspection');
    await waitFor(() => station.pageValue('inspection', () => document.querySelector('.kv-usb-panel') !== null), { what: 'the USB page' });
    await (await station.driver.findElement({ css: '.kv-select-box' })).click();
    await (await station.driver.findElement({ xpath: "//li[@role='option'][text()='10']" })).click();
    await station.pageValue('inspection', watchTicks);
    await waitFor(() => station.pageValue('inspection', () => typeof window.__benchTicks.USB1 === 'number'), { timeoutMs: 10000, what: 'USB1' });
    const devices = [{ bus: 1, name: 'Device 1' }];
    for (let n = 2; n <= DEVICES + 1; n += 1) {
      await sleep(Math.random() * 1000); // a random phase of the one-second poll
      devices.push({ bus: n, name: `Device ${n}` });
      plugUsbDevices(overrides, devices);
      const pluggedAt = Date.now();
      const paintedAt = await waitFor(
        () => station.pageValue('inspection', (row) => (typeof window.__benchTicks[row] === 'number' ? window.__benchTicks[row] : null), `USB${n}`),
        { timeoutMs: 10000, what: `USB${n}` },
      );
      latencies.push(paintedAt - pluggedAt);
      console.log(`USB${n}: ticked and painted ${paintedAt - pluggedAt} ms after the tool's answer changed`);
    }
  } finally {
    await station.stop();
  }
  const med = median(latencies);
  const max = Math.max(...latencies);
  console.log(`USB tick: median ${med} ms, max ${max} ms of ${latencies.length}; goal < ${GOAL_TICK_MS} ms: ${max < GOAL_TICK_MS ? 'met' : 'NOT met'}`);
}

async function benchRecording(screen, workDir) {
  const station = await Station.start({ display: screen.display, workDir, machine: 'intel-t2-mbp16' });
  try {
    await openTestPage(station, { url: '/inspection/loud-speaker', code: 'LaptopLoudSpeaker' });
    await station.switchTo('inspection');
    await waitFor(() => station.pageValue('inspection', () => document.querySelector('.kv-speaker-page[data-step="1"]') !== null), { what: 'step 1' });
    console.log(`recording ${RECORD_SECONDS} s ...`);
    await sleep(RECORD_SECONDS * 1000);
    const ms = await station.pageValue('inspection', () => new Promise((resolve) => {
      const page = document.querySelector('.kv-speaker-page');
      const button = [...document.querySelectorAll('.kv-inspection-footer button')].find((b) => b.textContent === '扬声器异常');
      const clickedAt = performance.now();
      new MutationObserver(() => {
        if (page.dataset.step === '4') resolve(performance.now() - clickedAt);
      }).observe(page, { attributes: true });
      button.click();
    }));
    const folder = path.join(station.resourceDir, 'inspection');
    const file = fs.readdirSync(folder).find((name) => /^microphone-\d+\.wav$/.test(name));
    const bytes = fs.statSync(path.join(folder, file)).size;
    console.log(`recording of ${RECORD_SECONDS} s: stopped, encoded and written in ${ms.toFixed(0)} ms (goal < ${GOAL_WRITE_MS}: ${ms < GOAL_WRITE_MS ? 'met' : 'NOT met'}); ` +
      `${(bytes / 1e6).toFixed(2)} MB (goal < 12 MB: ${bytes < GOAL_FILE_BYTES ? 'met' : 'NOT met'})`);
  } finally {
    await station.stop();
  }
}

const setting = await startBenchSetting('kelvra-media-bench-');
const { workDir, screen, gateway } = setting;
try {
  await benchUsb(screen, workDir);
  await benchRecording(screen, workDir);
} finally {
  await setting.stop();
}
