// Inspection window benchmark on the real station (Apple silicon sample machine):
//  - opening: from the opener's start in the main page (old window closed, new one made, start
//    data sent once the page listens) to the test page's first contentful paint, median of RUNS;
//  - key-down to the key's new colour painted, over 200 real key presses (xdotool), measured in
//    the page: from the first key-down listener to the task after the next animation frame (the
//    frame that paints the change), with performance marks;
//  - PSS of all the station's processes with the main and the inspection window open.
//   node tools/inspection-bench.js [RUNS]      (bench/inspection_window.sh runs it)
import { startBenchSetting } from '../lib/bench-setting.js';
import { focusWindow, openTestPage, xdo } from '../lib/inspection.js';
import { treePss } from '../lib/memory.js';
import { installPaintProbe } from '../lib/paint-probe.js';
import { sleep, waitFor } from '../lib/processes.js';
import { Station } from '../lib/station.js';
import { median, percentile } from '../lib/figures.js';

const RUNS = Number(process.argv[2] || 5);
const PRESSES = 200;
const GOAL_OPEN_MS = 800;
const GOAL_PAINT_P95_MS = 16.7;
const GOAL_PSS_MIB = 320;

// In the inspection page: the epoch time of the first contentful paint (the test page: the
// window shows nothing before its start data).
const firstContentfulPaint = () => {
  const entry = performance.getEntriesByName('first-contentful-paint')[0];
  return entry && document.querySelector('.kv-inspection') ? performance.timeOrigin + entry.startTime : null;
};

const start = { title: '键盘检测 1/1', url: '/inspection/keyboard', code: 'LaptopKeyboard', inspectionItems: null };
const setting = await startBenchSetting('kelvra-bench-');
const { workDir, screen, gateway } = setting;
const opens = [];
let delays = [];
let pss;
try {
  const station = await Station.start({ display: screen.display, workDir, machine: 'apple-silicon-mba' });
  try {
    await station.invoke('main', 'close_splashscreen');
    await sleep(1500);
    for (let run = 1; run <= RUNS; run += 1) {
      const started = await openTestPage(station, start);
      const painted = await waitFor(() => station.pageValue('inspection', firstContentfulPaint), { timeoutMs: 15000, what: 'the test page painted' });
      opens.push(painted - started);
      console.log(`run ${run}: opening to the test page painted ${Math.round(painted - started)} ms`);
      await sleep(500);
    }
    await openTestPage(station, start, { beforeStart: () => station.pageValue('inspection', installPaintProbe) });
    await focusWindow(station, 'inspection');
    const letters = 'asdfghjklqwertyuiopzxcvbnm'.split('');
    const keys = Array.from({ length: PRESSES }, (_, i) => letters[i % letters.length]);
    xdo(station.display, ['key', '--delay', '50', ...keys]);
    delays = await waitFor(async () => {
      const got = await station.pageValue('inspection', () => window.__paintDelays);
      return got.length >= PRESSES ? got : null;
    }, { timeoutMs: 20000, what: `${PRESSES} presses measured` });
    pss = treePss(station.pid);
  } finally {
    await station.stop();
  }
} finally {
  await setting.stop();
}

const openMedian = median(opens);
console.log(`\nopening to the first test page painted: median ${Math.round(openMedian)} ms of ${RUNS} (min ${Math.round(Math.min(...opens))}, max ${Math.round(Math.max(...opens))}); goal < ${GOAL_OPEN_MS} ms: ${openMedian < GOAL_OPEN_MS ? 'met' : 'NOT met'}`);
const p95 = percentile(delays, 95);
console.log(`key-down to new colour painted over ${delays.length} presses: median ${median(delays).toFixed(1)} ms, p95 ${p95.toFixed(1)} ms, max ${Math.max(...delays).toFixed(1)} ms; goal p95 < ${GOAL_PAINT_P95_MS} ms: ${p95 < GOAL_PAINT_P95_MS ? 'met' : 'NOT met'}`);
for (const p of pss.processes) console.log(`  ${String(p.pid).padStart(7)} ${String(p.name).padEnd(22)} ${p.mib.toFixed(1)} MiB`);
console.log(`PSS with the main and the inspection window open: ${pss.totalMiB.toFixed(1)} MiB; goal < ${GOAL_PSS_MIB} MiB: ${pss.totalMiB < GOAL_PSS_MIB ? 'met' : 'NOT met'}`);
