// One whole inspection per sample machine, as an inspector walks it, on the real station
// against the stand-in (lib/tour.js): splash, main window, facts, product, "开始检测" and
// every open interactive test answered with real input as the model's golden has it, the
// report through its gates, the report-code dialog. Then every open item's result on its card
// and in the payload, the payload against the inspection model's golden for the machine
// (times and URLs aside), the snapshots and the recording it names in the stand-in's storage,
// and the log: this run's lines only, and no secret in it. The stand-in answers from the
// catalogue the model's goldens were made with (data/model-catalogue.json). Wall time and
// PSS peak are printed, never asserted.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { useEnvironment } from '../lib/fixture.js';
import { treePss } from '../lib/memory.js';
import { artifactsDir, machinesDir } from '../lib/paths.js';
import { machineCopy, recordingFrom, simApi, storedObject } from '../lib/report.js';
import { deploymentSettings, goldenPayload, logProblems, payloadUrls, stationSecrets, withoutTimesAndUrls } from '../lib/run-checks.js';
import { runTour, shooter, tourStationEnv, TYPED_SERIAL } from '../lib/tour.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const env = useEnvironment({ gateway: { catalogue: path.join(here, '../data/model-catalogue.json') } });
// Every sample machine (the Intel T2 MacBook Pro, the Air with its product choice, the older
// MacBook Pro on battery with a memory card, the broken machine without product or serial);
// KELVRA_TOUR_MACHINES=<name>,<name> runs only those (`all`, or unset: every one).
const ALL_MACHINES = fs.readdirSync(machinesDir).filter((m) => fs.existsSync(path.join(machinesDir, m, 'bin'))).sort();
const chosen = process.env.KELVRA_TOUR_MACHINES;
const MACHINES = chosen && chosen !== 'all' ? chosen.split(',') : ALL_MACHINES;
const STALE_LINE = '[2020-01-01 00:00:00.000000 INFO  app::earlier] - a line of an earlier run';
const WIFI = { ssid: 'Kelvra-Test-5G', password: 'tour-wifi-secret-7' };
const CARD_READER = 'system_profiler__SPCardReaderDataType__-xml';

/** Seeds what an earlier day leaves behind: a log and the station's Wi-Fi settings. */
function seedResources(resources) {
  fs.mkdirSync(path.join(resources, 'log'), { recursive: true });
  fs.writeFileSync(path.join(resources, 'log/output.log'), `${STALE_LINE}\n`);
  fs.mkdirSync(path.join(resources, 'settings'), { recursive: true });
  fs.writeFileSync(path.join(resources, 'settings/wifi-setting.json'), JSON.stringify(WIFI));
}

/**
 * The payload as the machine's own empty serial gives it (the model's golden): the codes that
 * carry the typed serial left out, the fields that hold it emptied.
 */
function withoutTypedSerial(payload, serial) {
  const codes = payload.codes.filter((code) => code.appPricePropertyValue !== serial);
  return JSON.parse(JSON.stringify({ ...payload, codes }).replaceAll(JSON.stringify(serial), '""'));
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

for (const machine of MACHINES) {
  env.test(`${machine}: a whole inspection from the splash to the report number`, async (t) => {
    const sim = simApi(env.gateway);
    await sim.reset();
    const startedAt = Date.now();
    // A copy of the machine, whose memory card the inspector can pull when the report asks.
    const copy = machineCopy(env.workDir, machine);
    const gates = { serial: TYPED_SERIAL, removeCard: () => recordingFrom(copy.outputs, 'intel-t2-mbp16', CARD_READER) };
    const station = await env.startStation({ machine: copy.name, prepare: seedResources, env: tourStationEnv });
    // Ended with its test: the next machine's tour has the screen to itself.
    t.after(() => env.stopStation(station));
    const stopPss = samplePss(station);
    let outcome;
    try {
      const shots = shooter(env.screen.display, path.join(artifactsDir, 'whole-inspection', machine));
      outcome = await runTour({ station, gateway: env.gateway, shots, gates });
    } finally {
      const pssPeak = stopPss();
      t.diagnostic(`${machine}: wall ${((Date.now() - startedAt) / 1000).toFixed(1)} s, PSS peak ${pssPeak.toFixed(0)} MiB`);
    }
    const { reached, tests, payload, reportNumber, passedGates, cards } = outcome;

    const [issued] = await sim.reports();
    assert.equal(reportNumber, issued.reportNo, 'the dialog shows the number the stand-in issued');
    // Every open item (the fact codes are named <area>.<member>) has its result on its card and
    // in the payload. The speaker test decides two items on one card: where the product asks
    // only for the microphone, the card shows the microphone's result.
    const items = payload.codes.filter((code) => !code.appPricePropertyCode.includes('.'));
    const submittedResults = Object.fromEntries(items.map((code) => [code.appPricePropertyCode, code.appPricePropertyValue]));
    const sameTest = (code) => tests.find((test) => test.codes.includes(code))?.codes ?? [code];
    const cardProblems = Object.entries(cards).flatMap(([code, result]) => {
      const submitted = code in submittedResults ? [code] : sameTest(code).filter((other) => other in submittedResults);
      if (submitted.length === 0) return [`${code} has a card but is not in the payload`];
      return submitted.filter((other) => submittedResults[other] !== result).map((other) => `${code} shows ${result}, the payload has ${other} ${submittedResults[other]}`);
    });
    const withoutCard = Object.keys(submittedResults).filter((code) => !sameTest(code).some((other) => other in cards));
    assert.deepEqual([...cardProblems, ...withoutCard.map((code) => `${code} is in the payload without a card`)], [], 'the results on the cards and in the payload');
    const answered = tests.flatMap((test) => test.codes).filter((code) => code in submittedResults);
    const interactive = items.filter((code) => code.type === 2).map((code) => code.appPricePropertyCode);
    assert.deepEqual(answered.sort(), interactive.sort(), 'every open interactive item was answered in its test');
    const { resources, ...submitted } = payload;
    let compared = submitted;
    if (passedGates.includes('serial-exception')) {
      assert.equal(payload.sn, TYPED_SERIAL, 'the typed serial is the report serial');
      compared = withoutTypedSerial(submitted, TYPED_SERIAL);
    }
    assert.deepEqual(withoutTimesAndUrls(compared), withoutTimesAndUrls(goldenPayload(machine)), 'the payload is the model golden');
    for (const url of [...payloadUrls(payload)]) {
      assert.ok((await storedObject(url)).length > 0, `${url} is stored`);
    }
    assert.ok(resources.length > 0, 'the report image is named');

    const problems = logProblems(station.logText(), { startedAtMs: startedAt, secrets: stationSecrets(station.resourceDir, deploymentSettings()) });
    assert.deepEqual(problems, [], 'the log holds this run only and no secret');
    assert.ok(!station.logText().includes(STALE_LINE), "the earlier run's log is gone");
    assert.match(station.logText(), /lockStatus -> 激活锁：/, 'the lock status is logged');

    const steps = reached.map(({ step, atS }) => `${step} ${atS.toFixed(1)} s`).join(' → ');
    t.diagnostic(`${machine}: ${steps}; tests ${tests.map((test) => test.title).join(', ')}${passedGates.length ? `; gates ${passedGates.join(', ')}` : ''}`);
  });
}
