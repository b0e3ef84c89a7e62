// One whole inspection per sample machine, as an inspector walks it, on the real station
// against the stand-in (lib/tour.js): splash, main window, facts, product, the interactive
// tests, the report through its gates, the report-code dialog. Then the payload against the
// inspection model's golden for the machine (times and URLs aside), the objects it names in
// the stand-in's storage, and the log: this run's lines only, and no secret in it. The
// stand-in answers from the catalogue the model's goldens were made with
// (data/model-catalogue.json). Wall time and PSS peak are printed, never asserted.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { useEnvironment } from '../lib/fixture.js';
import { treePss } from '../lib/memory.js';
import { artifactsDir, machinesDir } from '../lib/paths.js';
import { machineCopy, recordingFrom, simApi, storedObject } from '../lib/report.js';
import { deploymentSettings, goldenPayload, logProblems, payloadUrls, stationSecrets, withoutTimesAndUrls } from '../lib/run-checks.js';
import { runTour, shooter } from '../lib/tour.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const env = useEnvironment({ gateway: { catalogue: path.join(here, '../data/model-catalogue.json') } });
// The machines whose whole tour has been walked through; the others (the Air with its
// product choice, the older MacBook Pro on battery with a memory card, the broken machine
// without product or serial) join once their gates have run here: KELVRA_TOUR_MACHINES=all.
const ALL_MACHINES = fs.readdirSync(machinesDir).filter((m) => fs.existsSync(path.join(machinesDir, m, 'bin'))).sort();
const MACHINES = process.env.KELVRA_TOUR_MACHINES === 'all' ? ALL_MACHINES : ['intel-t2-mbp16'];
const STALE_LINE = '[2020-01-01 00:00:00.000000 INFO  app::earlier] - a line of an earlier run';
const WIFI = { ssid: 'Kelvra-Test-5G', password: 'tour-wifi-secret-7' };
const CARD_READER = 'system_profiler__SPCardReaderDataType__-xml';
// What the inspector types where the machine's serial is not plausible.
const TYPED_SERIAL = 'C02TEST1MD6T';

/** Seeds what an earlier day leaves behind: a log and the station's Wi-Fi settings. */
function seedResources(resources) {
  fs.mkdirSync(path.join(resources, 'log'), { recursive: true });
  fs.writeFileSync(path.join(resources, 'log/output.log'), `${STALE_LINE}\n`);
  fs.mkdirSync(path.join(resources, 'settings'), { recursive: true });
  fs.writeFileSync(path.join(resources, 'settings/wifi-setting.json'), JSON.stringify(WIFI));
}

/** Samples the PSS of the station's process tree until stopped; returns the peak in MiB. */
function samplePss(station, intervalMs = 250) {
  let peak = 0;
  const sample = () => {
    if (station.pid) peak = Math.max(peak, treePss(station.pid).totalMiB);
  };
  sample();
  const timer = setInterval(sample, intervalMs);
  return () => {
    clearInterval(timer);
    sample();
    return peak;
  };
}

/** The payload's parts that the interactive tests do not decide: the fields and the automatic and fact codes. */
const withoutInteractive = ({ codes, appTestReport, resources, ...fields }) => ({ ...fields, codes: codes.filter((code) => code.type !== 2) });

for (const machine of MACHINES) {
  env.test(`${machine}: a whole inspection from the splash to the report number`, async (t) => {
    const sim = simApi(env.gateway);
    await sim.reset();
    const startedAt = Date.now();
    // A copy of the machine, whose memory card the inspector can pull when the report asks.
    const copy = machineCopy(env.workDir, machine);
    const gates = { serial: TYPED_SERIAL, removeCard: () => recordingFrom(copy.outputs, 'intel-t2-mbp16', CARD_READER) };
    const station = await env.startStation({ machine: copy.name, prepare: seedResources });
    const stopPss = samplePss(station);
    let outcome;
    try {
      const shots = shooter(env.screen.display, path.join(artifactsDir, 'whole-inspection', machine));
      outcome = await runTour({ station, gateway: env.gateway, shots, gates });
    } finally {
      const pssPeak = stopPss();
      t.diagnostic(`${machine}: wall ${((Date.now() - startedAt) / 1000).toFixed(1)} s, PSS peak ${pssPeak.toFixed(0)} MiB`);
    }
    const { reached, missing, payload, reportNumber, passedGates, cards } = outcome;

    if (payload) {
      const [issued] = await sim.reports();
      assert.equal(reportNumber, issued.reportNo, 'the dialog shows the number the stand-in issued');
      // Every item the payload carries (the fact codes are named <area>.<member>) shows its result on its card.
      const items = payload.codes.filter((code) => !code.appPricePropertyCode.includes('.'));
      assert.deepEqual(
        Object.fromEntries(items.map((code) => [code.appPricePropertyCode, cards[code.appPricePropertyCode]])),
        Object.fromEntries(items.map((code) => [code.appPricePropertyCode, code.appPricePropertyValue])),
        'the results on the cards',
      );
      const golden = goldenPayload(machine);
      if (passedGates.includes('serial-exception')) {
        golden.sn = TYPED_SERIAL;
        golden.appTestReport.sn = TYPED_SERIAL;
      }
      const compared = missing.length === 0 ? (p) => p : withoutInteractive;
      const { resources, ...submitted } = payload;
      assert.deepEqual(withoutTimesAndUrls(compared(submitted)), withoutTimesAndUrls(compared(golden)), 'the payload is the model golden');
      for (const url of [...payloadUrls(payload)]) {
        assert.ok((await storedObject(url)).length > 0, `${url} is stored`);
      }
      assert.ok(resources.length > 0, 'the report image is named');
    }

    const problems = logProblems(station.logText(), { startedAtMs: startedAt, secrets: stationSecrets(station.resourceDir, deploymentSettings()) });
    assert.deepEqual(problems, [], 'the log holds this run only and no secret');
    assert.ok(!station.logText().includes(STALE_LINE), "the earlier run's log is gone");

    t.diagnostic(`${machine}: reached ${reached.join(' → ')}${passedGates?.length ? `; gates ${passedGates.join(', ')}` : ''}`);
    if (missing.length) t.todo(`not built yet, so not walked: ${missing.join('; ')}`);
  });
}
