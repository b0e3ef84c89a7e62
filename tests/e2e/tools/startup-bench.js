// Start-up benchmark of the real station on the Intel sample machine: from process start
// until every command of the main window's own first wave has answered in the main page
// (the reply times the page logs), and
// until the information panel holds the machine's golden lines with the item list shown (the
// gateway stand-in answering at once), medians of RUNS starts; and the PSS of all the
// station's processes one minute after start. The same wave issued again through WebDriver
// once the panel is complete is printed too (every command answering 200, and how long a wave
// takes on a started page).
//   node tools/startup-bench.js [RUNS]      (bench/e2e_startup.sh runs it)
import os from 'node:os';
import { FIRST_WAVE, issueFirstWave, pageWaveAnsweredAt } from '../lib/first-wave.js';
import { startBenchSetting } from '../lib/bench-setting.js';
import { mainGolden, panelCompleteAt, watchPanelComplete } from '../lib/main-panel.js';
import { treePss } from '../lib/memory.js';
import { modelCatalogueFile } from '../lib/paths.js';
import { sleep } from '../lib/processes.js';
import { Station, processStartMs } from '../lib/station.js';
import { median } from '../lib/figures.js';

const RUNS = Number(process.argv[2] || 5);
const PSS_AFTER_MS = Number(process.env.PSS_AFTER_MS || 60000);
const MACHINE = 'intel-t2-mbp16';
const GOAL_WAVE_MS = 1200;
const GOAL_PANEL_MS = 2000;
const PANEL_LIMIT_MS = 20000;
const GOAL_PSS_MIB = 250;

// The panel is compared with the golden made with this catalogue's products and items.
const setting = await startBenchSetting('kelvra-bench-', { catalogue: modelCatalogueFile });
const { workDir, screen, gateway } = setting;
const golden = mainGolden(MACHINE);
const waves = [];
const panels = [];
let panelUpperBounds = 0;
let pss = null;
try {
  for (let run = 1; run <= RUNS; run += 1) {
    const station = await Station.start({ display: screen.display, workDir, machine: MACHINE });
    try {
      const started = processStartMs(station.pid);
      // Watched from the page's first reachable moment.
      await station.pageValue('main', watchPanelComplete, golden.lines, golden.itemNames);
      const panel = await station.pageValue('main', panelCompleteAt, PANEL_LIMIT_MS);
      // Only then the wave again: sent earlier, its commands would compete with the start-up being timed.
      const wave = await station.pageValue('main', issueFirstWave, FIRST_WAVE);
      const failed = wave.outcomes.filter((o) => o.rejected || o.code !== 200).map((o) => `${o.command}: ${o.rejected ?? `code ${o.code}`}`);
      console.log(
        `run ${run}: the wave again through WebDriver: issued ${wave.issuedAt - started} ms after process start, ` +
          `answered ${wave.answeredAt - wave.issuedAt} ms later${failed.length ? `; not 200: ${failed.join('; ')}` : ''}`,
      );
      const ownWave = pageWaveAnsweredAt(station.logText(), FIRST_WAVE);
      if (ownWave) waves.push(ownWave - started);
      console.log(ownWave
        ? `run ${run}: the page's own first wave answered ${ownWave - started} ms after process start`
        : `run ${run}: the page's own first wave NOT answered in full (log)`);
      if (panel) {
        panels.push(panel.at - started);
        if (panel.already) panelUpperBounds += 1;
      }
      console.log(panel
        ? `run ${run}: information panel complete and item list shown ${panel.at - started} ms after process start${panel.already ? ' (already at the first look: an upper bound)' : ''}`
        : `run ${run}: information panel and item list NOT as the golden within ${PANEL_LIMIT_MS} ms`);
      if (run === RUNS) {
        await sleep(Math.max(0, started + PSS_AFTER_MS - Date.now()));
        pss = treePss(station.pid);
      }
    } finally {
      await station.stop();
    }
  }
} finally {
  await setting.stop();
}

const med = median(waves);
console.log(`\nstart to the page's own first wave answered: median ${med} ms of ${waves.length}/${RUNS} (min ${Math.min(...waves)}, max ${Math.max(...waves)}); goal < ${GOAL_WAVE_MS} ms: ${med < GOAL_WAVE_MS ? 'met' : 'NOT met'}`);
const panelMed = panels.length ? median(panels) : Infinity;
console.log(`start to information panel complete and item list shown: median ${panelMed} ms of ${panels.length}/${RUNS} (min ${Math.min(...panels)}, max ${Math.max(...panels)}${panelUpperBounds ? `; ${panelUpperBounds} upper bounds` : ''}); goal < ${GOAL_PANEL_MS} ms: ${panelMed < GOAL_PANEL_MS ? 'met' : 'NOT met'}`);
console.log(`machine load average at the end: ${os.loadavg().map((l) => l.toFixed(1)).join(' ')} on ${os.cpus().length} cores`);
if (pss) {
  for (const p of pss.processes) console.log(`  ${String(p.pid).padStart(7)} ${String(p.name).padEnd(22)} ${p.mib.toFixed(1)} MiB`);
  console.log(`PSS of the station's processes ${PSS_AFTER_MS / 1000} s after start: ${pss.totalMiB.toFixed(1)} MiB; goal < ${GOAL_PSS_MIB} MiB: ${pss.totalMiB < GOAL_PSS_MIB ? 'met' : 'NOT met'}`);
}
