// Report benchmark of the real station on the Intel sample machine, the stand-in answering at
// once: from the press of "生成质检APP报告" until the report-code dialog shows both symbols
// (median of RUNS presses), with the report image snapshot's share.
//   node tools/report-bench.js [RUNS]      (bench/e2e_report.sh runs it)
import { startBenchSetting } from '../lib/bench-setting.js';
import { waitFor } from '../lib/processes.js';
import { CREATE_REPORT, clickButton, readyWithoutInteractiveTests } from '../lib/report.js';
import { Station } from '../lib/station.js';
import { median } from '../lib/figures.js';

const RUNS = Number(process.argv[2] || 5);
const GOAL_MS = 1500;

/** In the page: notes the press time and the time both symbols of the dialog are drawn. */
function watchPress(text) {
  performance.clearMeasures();
  const times = { pressedAt: null, shownAt: null };
  window.__reportBench = times;
  const button = [...document.querySelectorAll('button')].find((node) => node.textContent.trim() === text);
  button.addEventListener('click', () => (times.pressedAt = performance.now()), { once: true, capture: true });
  const observer = new MutationObserver(() => {
    const qr = document.querySelector('[data-testid="report-qr"] svg');
    const bars = document.querySelector('[data-testid="report-barcode"] rect');
    if (qr && bars && times.shownAt === null) {
      times.shownAt = performance.now();
      observer.disconnect();
    }
  });
  observer.observe(document.body, { childList: true, subtree: true });
}

function readPress() {
  const times = window.__reportBench;
  if (!times || times.shownAt === null) return null;
  const measure = (name) => performance.getEntriesByName(name).map((entry) => entry.duration)[0] ?? null;
  document.querySelector('.kv-report-code-dialog .kv-dialog-close').click();
  return { total: times.shownAt - times.pressedAt, snapshot: measure('report:snapshot'), submission: measure('report:submission') };
}

const setting = await startBenchSetting('kelvra-bench-');
const { workDir, screen, gateway } = setting;
const runs = [];
try {
  const station = await Station.start({ display: screen.display, workDir, machine: 'intel-t2-mbp16' });
  try {
    await readyWithoutInteractiveTests(station);
    for (let run = 1; run <= RUNS; run += 1) {
      await station.pageValue('main', watchPress, CREATE_REPORT);
      await clickButton(station, CREATE_REPORT);
      const result = await waitFor(() => station.pageValue('main', readPress), { timeoutMs: 30000, intervalMs: 100, what: 'the dialog' });
      runs.push(result);
      const f = (ms) => (ms === null ? '?' : `${Math.round(ms)} ms`);
      console.log(`run ${run}: press to dialog ${f(result.total)} (snapshot ${f(result.snapshot)}, whole submission ${f(result.submission)})`);
      // Let the dialog close before the next press.
      await new Promise((resolve) => setTimeout(resolve, 300));
    }
  } finally {
    await station.stop();
  }
} finally {
  await setting.stop();
}

const med = median(runs.map((r) => r.total));
const snap = median(runs.map((r) => r.snapshot ?? 0));
console.log(
  `\npress to report-code dialog: median ${Math.round(med)} ms of ${RUNS} (snapshot median ${Math.round(snap)} ms); ` +
    `goal < ${GOAL_MS} ms: ${med < GOAL_MS ? 'met' : 'NOT met'}`,
);
