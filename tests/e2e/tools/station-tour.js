// The whole inspection (lib/tour.js) outside the test runner, on its own virtual screen with
// the stand-in: the headless `make run` (screenshots of every window at every step, with the
// showcase of the main window's dialogs and minimum size) and the whole-inspection benchmark
// (wall time, processor time of every station process, PSS peak).
//   node tools/station-tour.js [--machine M] [--shots DIR] [--runs N] [--catalogue FILE]
// The stand-in answers from the catalogue the inspection model's goldens were made with
// (data/model-catalogue.json) unless --catalogue names another.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { startDisplay } from '../lib/display.js';
import { startGateway } from '../lib/gateway.js';
import { treeCpuSeconds, treePss } from '../lib/memory.js';
import { endAllStarted } from '../lib/processes.js';
import { Station } from '../lib/station.js';
import { runTour, shooter, tourStationEnv, TYPED_SERIAL } from '../lib/tour.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const { values } = parseArgs({
  options: {
    machine: { type: 'string', default: 'intel-t2-mbp16' },
    shots: { type: 'string' },
    runs: { type: 'string', default: '1' },
    catalogue: { type: 'string', default: path.join(here, '../data/model-catalogue.json') },
  },
});

/** One tour on a fresh station: its steps and figures. */
async function tourOnce({ display, gateway, workDir, shotsDir }) {
  const startedAt = Date.now();
  const station = await Station.start({ display, workDir, machine: values.machine, env: tourStationEnv });
  let pssPeak = 0;
  const sample = () => (pssPeak = Math.max(pssPeak, treePss(station.pid).totalMiB));
  const timer = setInterval(sample, 250);
  try {
    // A machine whose serial is not plausible gets one typed, as the inspector does.
    const gates = { serial: TYPED_SERIAL };
    const outcome = await runTour({ station, gateway, shots: shooter(display, shotsDir), showcase: Boolean(shotsDir), gates });
    sample();
    return { ...outcome, wallS: (Date.now() - startedAt) / 1000, cpuS: treeCpuSeconds(station.pid), pssPeak };
  } finally {
    clearInterval(timer);
    await station.stop();
  }
}

const workDir = fs.mkdtempSync(path.join(os.tmpdir(), 'kelvra-tour-'));
const screen = await startDisplay();
const gateway = await startGateway(workDir, { catalogue: values.catalogue });
let failed = false;
try {
  const runs = Number(values.runs);
  const results = [];
  for (let run = 1; run <= runs; run += 1) {
    const result = await tourOnce({ display: screen.display, gateway, workDir, shotsDir: run === 1 ? values.shots : undefined });
    results.push(result);
    console.log(
      `run ${run} on ${values.machine}: wall ${result.wallS.toFixed(1)} s, station processor time ${result.cpuS.toFixed(1)} s, ` +
        `PSS peak ${result.pssPeak.toFixed(0)} MiB${result.reportNumber ? `, report ${result.reportNumber}` : ''}`,
    );
  }
  const [first] = results;
  console.log(`steps walked (seconds after the start): ${first.reached.map(({ step, atS }) => `${step} ${atS.toFixed(1)}`).join(' → ')}`);
  console.log(`tests answered: ${first.tests.map((test) => test.title).join(', ') || 'none'}`);
  if (values.shots) {
    console.log(`screenshots of every window at every step in ${values.shots}:`);
    for (const file of fs.readdirSync(values.shots).filter((f) => f.endsWith('.png')).sort()) console.log(`  ${file}`);
  }
} catch (e) {
  failed = true;
  console.error(`station-tour: ${e.stack || e}`);
} finally {
  await gateway.stop();
  await screen.stop();
  endAllStarted();
  fs.rmSync(workDir, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
