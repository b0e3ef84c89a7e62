// Timeline of one start of the real station on the Intel sample machine, in ms since the
// process started: the web processes' starts (/proc), the main page's load (navigation and
// resource timing, its own performance marks), the station log's lines up to the first wave's
// last answer, and when the WebDriver session was up.
//   node tools/startup-timeline.js      (bench/e2e_startup_timeline.sh runs it)
import fs from 'node:fs';
import os from 'node:os';
import { FIRST_WAVE, pageWaveAnsweredAt } from '../lib/first-wave.js';
import { startBenchSetting } from '../lib/bench-setting.js';
import { modelCatalogueFile } from '../lib/paths.js';
import { descendants, processName, sleep } from '../lib/processes.js';
import { Station, bootMs, processStartMs } from '../lib/station.js';

const MACHINE = 'intel-t2-mbp16';
const LOG_LINES_SHOWN = Number(process.env.TIMELINE_LOG_LINES || 60);

/** Page function (sent as source): the page's clock origin, navigation, resources and marks. */
const pageTimings = () => {
  const nav = performance.getEntriesByType('navigation')[0];
  const pick = (e, keys) => Object.fromEntries(keys.map((k) => [k, Math.round(e[k])]));
  return {
    origin: performance.timeOrigin,
    navigation: nav
      ? pick(nav, ['fetchStart', 'responseStart', 'responseEnd', 'domInteractive', 'domContentLoadedEventEnd', 'loadEventEnd'])
      : null,
    resources: performance
      .getEntriesByType('resource')
      .map((r) => ({ name: r.name.replace(/^.*\//, ''), start: Math.round(r.startTime), end: Math.round(r.responseEnd), bytes: r.decodedBodySize })),
    marks: performance.getEntriesByType('mark').map((m) => ({ name: m.name, at: Math.round(m.startTime) })),
    paints: performance.getEntriesByType('paint').map((p) => ({ name: p.name, at: Math.round(p.startTime) })),
  };
};

const setting = await startBenchSetting('kelvra-timeline-', { catalogue: modelCatalogueFile });
const { workDir, screen, gateway } = setting;
const rows = [];
const at = (ms, what) => rows.push({ ms: Math.round(ms), what });
try {
  const station = await Station.start({ display: screen.display, workDir, machine: MACHINE });
  try {
    const started = processStartMs(station.pid);
    at(Date.now() - started, 'WebDriver session up (Station.start returned)');
    const boot = bootMs();
    for (const pid of descendants(station.pid)) {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const ticks = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[19]);
      at(boot + ticks * 10 - started, `process ${processName(pid)} (${pid}) started (10 ms resolution)`);
    }
    await sleep(3000);
    const page = await station.pageValue('main', pageTimings);
    const base = page.origin - started;
    at(base, 'main page: time origin (navigation start)');
    if (page.navigation) for (const [k, v] of Object.entries(page.navigation)) at(base + v, `main page: ${k}`);
    for (const r of page.resources) at(base + r.start, `main page: fetch ${r.name} (${r.bytes} B) until +${r.end - r.start} ms`);
    for (const m of page.marks) at(base + m.at, `main page mark: ${m.name}`);
    for (const p of page.paints) at(base + p.at, `main page: ${p.name}`);
    const log = station.logText();
    if (process.env.TIMELINE_LOG_COPY) fs.writeFileSync(process.env.TIMELINE_LOG_COPY, log);
    const waveEnd = pageWaveAnsweredAt(log, FIRST_WAVE);
    if (waveEnd) at(waveEnd - started, 'first wave: last answer (log)');
    let shown = 0;
    for (const line of log.split('\n')) {
      const m = line.match(/^\[(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3})\d*[^\]]*\]\s*(.*)$/);
      if (!m || shown >= LOG_LINES_SHOWN) continue;
      shown += 1;
      at(new Date(m[1]).getTime() - started, `log: ${m[2].slice(0, 110)}`);
    }
  } finally {
    await station.stop();
  }
} finally {
  await setting.stop();
}
rows.sort((a, b) => a.ms - b.ms);
for (const r of rows) console.log(`${String(r.ms).padStart(6)} ms  ${r.what}`);
console.log(`load average: ${os.loadavg().map((l) => l.toFixed(1)).join(' ')} on ${os.cpus().length} cores`);
