// Inspection journal benchmark on the real station (Intel T2 sample machine):
//  - a save, from the page's call of save_inspection_journal to its reply, which the back end
//    sends once the file is renamed into place (so the figure is an upper bound of call to
//    renamed), over SAVES saves one after the other of a session with six results;
//  - key-down to the key's new colour painted in the keyboard test over 200 real key presses
//    (xdotool), first without saves (what the machine gives at that moment), then while the
//    main page hands a save to the back end every 20 ms (far more often than an inspector
//    changes anything), with the save times measured meanwhile.
//   node tools/journal-bench.js [SAVES]      (bench/inspection_journal.sh runs it)
import fs from 'node:fs';
import path from 'node:path';
import { startBenchSetting } from '../lib/bench-setting.js';
import { focusWindow, openTestPage, xdo } from '../lib/inspection.js';
import { installPaintProbe } from '../lib/paint-probe.js';
import { sleep, waitFor } from '../lib/processes.js';
import { Station } from '../lib/station.js';
import { percentile } from '../lib/figures.js';

const SAVES = Number(process.argv[2] || 500);
const PRESSES = 200;
const SAVE_INTERVAL_MS = 20;
const GOAL_SAVE_P99_MS = 5;
const GOAL_PAINT_P95_MS = 16.7;
// A serial of its own: the page's own journal of the machine is left alone.
const SERIAL = 'BENCH-JOURNAL';

const summary = (values) =>
  `median ${percentile(values, 50).toFixed(2)} ms, p95 ${percentile(values, 95).toFixed(2)} ms, p99 ${percentile(values, 99).toFixed(2)} ms, max ${Math.max(...values).toFixed(2)} ms`;

// A session as the page saves it after six answered tests (URLs and files of snapshots and a recording).
const session = (() => {
  const codes = ['LaptopKeyboard', 'LaptopTouchPanel', 'LaptopLoudSpeaker', 'LaptopMic', 'LaptopCamera', 'LaptopUsbInterface', 'LaptopTouchBar'];
  const results = {};
  codes.forEach((code, i) => {
    const file = `snapshot/snapshot-17345${i}0000000.png`;
    results[code] = { result: i % 2 ? '2' : '1', inspectionDt: 1734500000000 + i, screenShotUrl: `https://bucket.example/opt-app/laptop-inspection/snapshot/1734500000000abc${i}/${file}`, screenShotPath: file };
  });
  return { product: { categoryId: 5, productId: 1101, productName: 'MacBook Pro 16英寸 2019' }, serialNumber: 'C02ZV4K7MD6T', itemOpen: { LaptopCamera: true }, results };
})();

// In the main page: SAVES saves one after the other, each timed from the call to its reply.
const timedSaves = async (serial, count, first, body) => {
  const times = [];
  for (let i = 0; i < count; i += 1) {
    const start = performance.now();
    const reply = JSON.parse(await window.__KELVRA__.invoke('save_inspection_journal', { serialNumber: serial, revision: first + i, session: body }));
    if (reply.code !== 200) throw new Error(`save ${i}: ${reply.resultMessage}`);
    times.push(performance.now() - start);
  }
  return times;
};

// In the main page: a save handed over every `interval` ms, not awaited (as the page does),
// each timed to its reply; stopped by window.__stopSaves().
const startBackgroundSaves = (serial, first, interval, body) => {
  window.__saveTimes = [];
  let revision = first;
  const timer = setInterval(() => {
    const start = performance.now();
    revision += 1;
    window.__KELVRA__.invoke('save_inspection_journal', { serialNumber: serial, revision, session: body }).then(() => window.__saveTimes.push(performance.now() - start));
  }, interval);
  window.__stopSaves = () => clearInterval(timer);
  return true;
};

const setting = await startBenchSetting('kelvra-bench-');
const { workDir, screen } = setting;
let saves;
let delays;
let baseline;
let savesDuringKeys;
let journalBytes;
try {
  const station = await Station.start({ display: screen.display, workDir, machine: 'intel-t2-mbp16' });
  try {
    await waitFor(() => /wrappedInvoke outputRes -> close_splashscreen/.test(station.logText()), { timeoutMs: 30000, what: 'the splash hand-over' });
    await sleep(1500);
    saves = await station.pageValue('main', timedSaves, SERIAL, SAVES, 1, session);
    journalBytes = fs.statSync(path.join(station.resourceDir, 'journal', `${SERIAL}.json`)).size;

    const start = { title: '键盘检测 1/1', url: '/inspection/keyboard', code: 'LaptopKeyboard', inspectionItems: null };
    await openTestPage(station, start, { beforeStart: () => station.pageValue('inspection', installPaintProbe) });
    await focusWindow(station, 'inspection');
    const letters = 'asdfghjklqwertyuiopzxcvbnm'.split('');
    const press = async () => {
      await station.pageValue('inspection', () => (window.__paintDelays = []).length === 0);
      xdo(station.display, ['key', '--delay', '50', ...Array.from({ length: PRESSES }, (_, i) => letters[i % letters.length])]);
      return waitFor(async () => {
        const got = await station.pageValue('inspection', () => window.__paintDelays);
        return got.length >= PRESSES ? got : null;
      }, { timeoutMs: 30000, what: `${PRESSES} presses measured` });
    };
    // The same presses without saves first: what the machine gives at this moment.
    baseline = await press();
    await station.pageValue('main', startBackgroundSaves, SERIAL, SAVES + 1, SAVE_INTERVAL_MS, session);
    delays = await press();
    savesDuringKeys = await station.pageValue('main', () => {
      window.__stopSaves();
      return window.__saveTimes;
    });
  } finally {
    await station.stop();
  }
} finally {
  await setting.stop();
}

const saveP99 = percentile(saves, 99);
console.log(`journal save (${journalBytes} bytes), page call to reply after the rename, ${saves.length} saves: ${summary(saves)}; goal p99 < ${GOAL_SAVE_P99_MS} ms: ${saveP99 < GOAL_SAVE_P99_MS ? 'met' : 'NOT met'}`);
console.log(`journal saves every ${SAVE_INTERVAL_MS} ms during the key presses, ${savesDuringKeys.length} saves: ${summary(savesDuringKeys)}`);
console.log(`key-down to new colour painted without saves, ${baseline.length} presses: ${summary(baseline)}`);
const paintP95 = percentile(delays, 95);
console.log(`key-down to new colour painted with saves going on, ${delays.length} presses: ${summary(delays)}; goal p95 < ${GOAL_PAINT_P95_MS} ms: ${paintP95 < GOAL_PAINT_P95_MS ? 'met' : 'NOT met'}`);
