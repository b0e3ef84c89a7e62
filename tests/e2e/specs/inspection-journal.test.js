// Nothing an inspector did is lost: the inspection journal on the real station. Three of the
// machine's tests answered, then the main page's web process killed (the shell reloads the
// page; the reloaded page restores them and shows the tip) or the whole station killed and
// started again on the same resource folder (the results come back with their tip, the
// remaining tests run, and the report payload equals an uninterrupted run's, times and URLs
// aside). A journal of another machine, a truncated one
// and one of garbage are set aside with a log line and the station starts as usual; a resource
// folder that cannot be written costs one log line and the inspection goes on.
// KELVRA_JOURNAL_MACHINES=<name>,<name> (or `all`) picks the machines; default intel-t2-mbp16.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { useEnvironment } from '../lib/fixture.js';
import { descendants, processName, waitFor } from '../lib/processes.js';
import { machineCopy, recordingFrom, simApi, waitForItems } from '../lib/report.js';
import { withoutTimesAndUrls } from '../lib/run-checks.js';
import { cardResults, createReport, goldenReply, tourStationEnv, TYPED_SERIAL, walkInteractiveTests } from '../lib/tour.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const env = useEnvironment({ gateway: { catalogue: path.join(here, '../data/model-catalogue.json') } });
const chosen = process.env.KELVRA_JOURNAL_MACHINES;
// The broken machine gives no serial number: it keeps no journal (nothing to key it by).
const JOURNAL_MACHINES = ['apple-silicon-mba', 'intel-t2-mbp16', 'old-intel-mbp'];
const MACHINES = chosen === 'all' ? JOURNAL_MACHINES : chosen ? chosen.split(',') : ['intel-t2-mbp16'];
// Three answers before the crash; one test at least is left for "继续检测" (the older MacBook Pro has two).
const ANSWERED_BEFORE_THE_CRASH = (total) => Math.min(3, total - 1);
const CARD_READER = 'system_profiler__SPCardReaderDataType__-xml';
// Every test is answered "异常": quick, and a restored result differs from an untested one.
const FAILED = '2';
const INTERACTIVE = ['LaptopKeyboard', 'LaptopTouchScreen', 'LaptopTouchPanel', 'LaptopLoudSpeaker', 'LaptopMic', 'LaptopCamera', 'LaptopUsbInterface', 'LaptopTouchBar'];
const WANTED = Object.fromEntries(INTERACTIVE.map((code) => [code, FAILED]));
const noShots = { shoot: () => undefined };
const progress = (text) => process.stderr.write(`journal: ${text}\n`);

const serialOf = (machine) => goldenReply(machine, 'get_device_info').data.serialNumber;
const journalFile = (resourceDir, serial) => path.join(resourceDir, 'journal', `${serial}.json`);
const readJournal = (resourceDir, serial) => {
  try {
    return JSON.parse(fs.readFileSync(journalFile(resourceDir, serial), 'utf8'));
  } catch {
    return null;
  }
};
const tipLine = (count) => `tip shown: 已恢复上次未完成的检测结果（${count}项）`;

/** Presses a footer button of the main window by its text. */
const pressFooter = (station, text) =>
  station.pageValue(
    'main',
    (t) => {
      const button = [...document.querySelectorAll('.kv-item-footer button')].find((b) => b.textContent.trim() === t);
      if (!button) throw new Error(`no footer button ${t}`);
      button.click();
      return true;
    },
    text,
  );

/** A copy of the machine and the gates its report raises, as the whole-inspection tour passes them. */
function machineSetting(machine) {
  const copy = machineCopy(env.workDir, machine);
  return { copy, gates: { serial: TYPED_SERIAL, removeCard: () => recordingFrom(copy.outputs, 'intel-t2-mbp16', CARD_READER) } };
}

async function startOn(copy, prepare) {
  const station = await env.startStation({ machine: copy.name, env: tourStationEnv, prepare });
  await waitForItems(station, 60000);
  return station;
}

/** The rest of the series from "继续检测" or "开始检测", then the report; the payload the stand-in received. */
async function finishAndReport(station, gates, button) {
  await pressFooter(station, button);
  await walkInteractiveTests(station, { wanted: WANTED, shots: noShots, progress });
  const sim = simApi(env.gateway);
  const before = (await sim.createReportBodies()).length;
  await createReport(station, noShots, gates);
  const bodies = await sim.createReportBodies();
  assert.equal(bodies.length, before + 1, 'one report created');
  return bodies.at(-1);
}

/** Answers the first tests of the series and waits until the journal on disk holds them. */
async function answerFirstTests(station, serial) {
  await pressFooter(station, '开始检测');
  const walked = await walkInteractiveTests(station, { wanted: WANTED, shots: noShots, progress, stopAfter: ANSWERED_BEFORE_THE_CRASH });
  const codes = walked.flatMap((test) => test.codes);
  await waitFor(() => codes.every((code) => readJournal(station.resourceDir, serial)?.session?.results?.[code]?.result === FAILED), {
    what: `the journal holding ${codes.join(', ')}`,
  });
  return codes;
}

/** The restored station: the answered rows failed, the others untested, the tip logged, "继续检测" offered. */
async function expectRestored(station, answeredCodes) {
  const rows = [...new Set(answeredCodes.map((code) => (code === 'LaptopMic' ? 'LaptopLoudSpeaker' : code)))];
  await waitFor(() => station.logText().includes(tipLine(rows.length)), { timeoutMs: 30000, what: 'the restore tip' });
  const cards = await waitFor(async () => {
    const now = await cardResults(station).catch(() => null);
    return now && rows.every((code) => now[code] === FAILED) ? now : null;
  }, { what: 'the restored results on the cards' });
  for (const [code, result] of Object.entries(cards)) {
    if (!rows.includes(code) && INTERACTIVE.includes(code)) assert.equal(result, '0', `${code} stays untested`);
  }
  await waitFor(() => station.pageValue('main', () => [...document.querySelectorAll('.kv-item-footer button')].map((b) => b.textContent.trim()).includes('继续检测')), {
    what: '"继续检测" offered',
  });
}

const comparable = (payload) => withoutTimesAndUrls(payload);

for (const machine of MACHINES) {
  const serial = serialOf(machine);
  let uninterrupted;

  env.test(`${machine}: an uninterrupted inspection, for comparison`, async (t) => {
    const { copy, gates } = machineSetting(machine);
    const station = await startOn(copy);
    t.after(() => env.stopStation(station));
    uninterrupted = await finishAndReport(station, gates, '开始检测');
    // A created report marks the journal done with its number.
    await waitFor(() => readJournal(station.resourceDir, serial)?.session?.reportNo, { what: 'the journal marked done' });
  }, { timeout: 240000 });

  env.test(`${machine}: the main page's web process killed after the first answers: the reloaded page restores them`, async (t) => {
    const { copy } = machineSetting(machine);
    const station = await startOn(copy);
    t.after(() => env.stopStation(station));
    const answered = await answerFirstTests(station, serial);
    const rows = [...new Set(answered.map((code) => (code === 'LaptopMic' ? 'LaptopLoudSpeaker' : code)))];
    const before = readJournal(station.resourceDir, serial);
    // main's web process (with the splash's) is the station's first; the test window has its own.
    const webProcesses = descendants(station.pid).filter((pid) => processName(pid) === 'WebKitWebProces');
    const mainProcess = webProcesses.sort((a, b) => a - b)[0];
    process.kill(mainProcess, 'SIGKILL');
    // WebDriver's session does not survive the crash (its calls never answer): the reloaded
    // page is read from the log and the journal. Going on from here is the same path as after
    // a restart, which the next test drives to the report.
    await waitFor(() => station.logText().includes('reloading window main after its web process ended'), { what: 'the page reloaded' });
    const afterReload = () => station.logText().slice(station.logText().indexOf('reloading window main'));
    await waitFor(() => afterReload().includes(tipLine(rows.length)), { timeoutMs: 60000, what: 'the restore tip' });
    assert.ok(afterReload().includes(`inspectionJournal -> restored: ${JSON.stringify(rows)}`), 'the answered rows restored');
    // The restored page saves on from the journal's revision, with the same results.
    const after = await waitFor(() => {
      const now = readJournal(station.resourceDir, serial);
      return now && now.revision > before.revision ? now : null;
    }, { what: 'the restored page saving' });
    assert.deepEqual(after.session.results, before.session.results);
  }, { timeout: 240000 });

  env.test(`${machine}: the whole station killed after the first answers and started again: results back, the rest run, the same report`, async (t) => {
    assert.ok(uninterrupted, 'the uninterrupted run came first');
    const { copy, gates } = machineSetting(machine);
    const first = await startOn(copy);
    const answered = await answerFirstTests(first, serial);
    process.kill(first.pid, 'SIGKILL');
    await env.stopStation(first);
    // Started again on the same resource folder (its journal; the log and the snapshots go at every start anyway).
    const second = await startOn(copy, (resources) => fs.cpSync(first.resourceDir, resources, { recursive: true }));
    t.after(() => env.stopStation(second));
    await expectRestored(second, answered);
    const payload = await finishAndReport(second, gates, '继续检测');
    assert.deepEqual(comparable(payload), comparable(uninterrupted));
  }, { timeout: 300000 });
}

const MACHINE = MACHINES[0];
const SERIAL = serialOf(MACHINE);

env.test(`${MACHINE}: journals of another machine, truncated or of garbage are set aside with their reason; the station starts as usual`, async (t) => {
  const unfinished = { version: 1, serialNumber: SERIAL, revision: 4, savedAt: Date.now() - 60000, session: { itemOpen: {}, results: { LaptopKeyboard: { result: '2', inspectionDt: 1 } } } };
  const text = JSON.stringify(unfinished);
  const cases = [
    { name: 'another machine', text: JSON.stringify({ ...unfinished, serialNumber: 'C02OTHER0001' }), reason: 'another machine' },
    { name: 'truncated', text: text.slice(0, text.length - 9), reason: 'unreadable' },
    { name: 'garbage', text: '\u0000\u00ffnot a journal\n', reason: 'unreadable' },
  ];
  for (const c of cases) {
    const { copy } = machineSetting(MACHINE);
    const station = await startOn(copy, (resources) => {
      fs.mkdirSync(path.join(resources, 'journal'), { recursive: true });
      fs.writeFileSync(journalFile(resources, SERIAL), c.text);
    });
    t.after(() => env.stopStation(station));
    // The first save of the new session follows the read of the journal.
    await waitFor(() => readJournal(station.resourceDir, SERIAL)?.session, { what: 'the new journal saved' });
    const lines = station.logText().split('\n').filter((line) => line.includes('set aside as'));
    assert.equal(lines.length, 1, `${c.name}: one log line`);
    assert.match(lines[0], new RegExp(`WARN  app::mac::services::journal\\] - inspection journal .*${SERIAL}\\.json set aside as ${SERIAL}\\.json\\.\\d+\\.set-aside: ${c.reason}$`));
    const aside = fs.readdirSync(path.join(station.resourceDir, 'journal')).find((name) => name.endsWith('.set-aside'));
    assert.equal(fs.readFileSync(path.join(station.resourceDir, 'journal', aside), 'utf8'), c.text, `${c.name}: kept as it was`);
    // A journal set aside restores nothing: no tip, and "开始检测".
    const cards = await cardResults(station);
    for (const code of INTERACTIVE) if (code in cards) assert.equal(cards[code], '0', `${c.name}: ${code} untested`);
    assert.ok(!station.logText().includes('tip shown'), `${c.name}: no tip`);
    assert.ok(await station.pageValue('main', () => [...document.querySelectorAll('.kv-item-footer button')].some((b) => b.textContent.trim() === '开始检测')));
    await env.stopStation(station);
  }
}, { timeout: 300000 });

env.test(`${MACHINE}: a resource folder that cannot be written: the inspection goes on, one log line`, async (t) => {
  const { copy } = machineSetting(MACHINE);
  let locked;
  // Immutable even to root (which this suite runs as): nothing can be made in it.
  const unlock = () => locked && execFileSync('chattr', ['-i', locked]);
  t.after(unlock);
  const station = await startOn(copy, (resources) => {
    fs.mkdirSync(path.join(resources, 'log'), { recursive: true });
    execFileSync('chattr', ['+i', resources]);
    locked = resources;
  });
  t.after(() => env.stopStation(station));
  await pressFooter(station, '开始检测');
  const walked = await walkInteractiveTests(station, { wanted: WANTED, shots: noShots, progress, stopAfter: 2 });
  const codes = walked.flatMap((test) => test.codes);
  await waitFor(async () => {
    const cards = await cardResults(station);
    return codes.filter((code) => code in cards).every((code) => cards[code] === FAILED);
  }, { what: 'the answered results on the cards' });
  // A save of our own after the page's, answered: the page's saves were handled before it.
  const reply = await station.invoke('main', 'save_inspection_journal', { serialNumber: SERIAL, revision: 1e9, session: {} });
  assert.equal(JSON.parse(reply.value).code, 500);
  const lines = station.logText().split('\n').filter((line) => line.includes('save_inspection_journal'));
  assert.equal(lines.length, 1, lines.join('\n'));
  assert.match(lines[0], /ERROR app::general::res_error\] - save_inspection_journal: IO error: create folder .*journal: /);
  assert.ok(!fs.existsSync(path.join(locked, 'journal')));
}, { timeout: 240000 });
