// A report whose creation fails shows the gateway's toast and no dialog, still uploads the
// log, and leaves the button working; a failing snapshot or upload does not stop the report.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { useEnvironment } from '../lib/fixture.js';
import { waitFor } from '../lib/processes.js';
import {
  CREATE_REPORT,
  CREATE_REPORT_PATH,
  clickButton,
  readyWithoutInteractiveTests,
  shownReportNumber,
  simApi,
  toasts,
  waitForReportNumber,
} from '../lib/report.js';

const env = useEnvironment();
const POLICY_PATH = '/opt-app-service/oss/post-policy/apply';
let station;

const maskGone = (s) => s.pageValue('main', () => document.querySelector('.kv-loading-mask') === null);

async function closeCodeDialog(s) {
  await s.pageValue('main', () => document.querySelector('.kv-report-code-dialog .kv-dialog-close').click());
}

/** Each test starts from an idle window: no report-code dialog, no toast, no mask. */
async function settle(s) {
  await s.pageValue('main', () => document.querySelector('.kv-report-code-dialog .kv-dialog-close')?.click());
  await waitFor(async () => (await toasts(s)).length === 0 && (await maskGone(s)) && (await shownReportNumber(s)) === null, {
    what: 'an idle main window',
  });
}

// In the page: records in window.__shownNumbers every report number a dialog shows from now
// on (a dialog still closing keeps its number out).
const recordShownNumbers = () => {
  const shown = (window.__shownNumbers = []);
  const current = () => document.querySelector('[data-testid="report-barcode"]')?.getAttribute('data-value') ?? null;
  let previous = current();
  const note = () => {
    const number = current();
    if (number && number !== previous) shown.push(number);
    previous = number;
  };
  new MutationObserver(note).observe(document.body, { subtree: true, childList: true, attributes: true, attributeFilter: ['data-value'] });
  return true;
};

/** Whether the stand-in issued this number. */
const issued = async (sim, reportNo) => (await sim.reports()).some((report) => report.reportNo === reportNo);

env.setUp('a station on power with an empty card slot', async () => {
  station = await env.startStation({ machine: 'intel-t2-mbp16' });
  await readyWithoutInteractiveTests(station);
});

// The station waits 30 s for a gateway reply (the deployment's time-out).
const PAST_TIME_OUT_MS = 33000;
const FAILURES = [
  ['a failure code', { kind: 'fail', resultMessage: '报告服务异常' }, '报告服务异常'],
  ['an unparsable reply', { kind: 'garbage' }, '网络异常，请稍后再试'],
  ['a dropped connection', { kind: 'drop' }, '网络异常，请稍后再试'],
  ['a reply later than the time-out', { kind: 'delay', delayMs: PAST_TIME_OUT_MS }, '网络异常，请稍后再试'],
];

for (const [name, fault, toastText] of FAILURES) {
  env.test(`create-report with ${name}: toast, no dialog, the log still goes out, the button works again`, async () => {
    const sim = simApi(env.gateway);
    await settle(station);
    await sim.reset();
    await sim.fault({ path: CREATE_REPORT_PATH, ...fault });
    await clickButton(station, CREATE_REPORT);
    await waitFor(async () => (await toasts(station)).includes(toastText), { timeoutMs: PAST_TIME_OUT_MS + 10000, what: `the toast ${toastText}` });
    await waitFor(() => maskGone(station), { what: 'the mask to go' });
    assert.equal(await shownReportNumber(station), null, 'no report-code dialog');
    await waitFor(async () => (await sim.logs()).some((log) => /reportNo: ,/.test(log.content)), {
      what: 'the log record with an empty number',
    });

    await clickButton(station, CREATE_REPORT);
    const reportNo = await waitForReportNumber(station);
    assert.ok(await issued(sim, reportNo));
    await closeCodeDialog(station);
    if (fault.kind === 'delay') {
      // The request the station gave up on is still served; no dialog comes of it. Proven by
      // a report asked for after it: by its dialog the late reply is long in, and the only
      // number shown since is the new one.
      await station.pageValue('main', recordShownNumbers);
      await waitFor(async () => (await sim.reports()).length === 2, { timeoutMs: PAST_TIME_OUT_MS, what: 'the late request served' });
      await clickButton(station, CREATE_REPORT);
      const laterNo = await waitForReportNumber(station);
      assert.deepEqual(await station.pageValue('main', () => window.__shownNumbers), [laterNo], 'the late reply opens no dialog');
      await closeCodeDialog(station);
    }
  });
}

env.test('a failing upload does not block the report; its URL is still in the payload', async () => {
  const sim = simApi(env.gateway);
  await settle(station);
  await sim.reset();
  await sim.fault({ path: POLICY_PATH, kind: 'fail', count: 5 });
  await clickButton(station, CREATE_REPORT);
  await waitForReportNumber(station);
  const [payload] = await sim.createReportBodies();
  assert.equal(payload.resources.length, 1);
  await closeCodeDialog(station);
});

env.test('a failing snapshot creates the report without resources', async () => {
  const sim = simApi(env.gateway);
  await settle(station);
  await sim.reset();
  // A file where the snapshot folder belongs: the snapshot cannot be written.
  const folder = path.join(station.resourceDir, 'snapshot');
  fs.rmSync(folder, { recursive: true, force: true });
  fs.writeFileSync(folder, 'not a folder');
  try {
    await clickButton(station, CREATE_REPORT);
    await waitForReportNumber(station);
    const [payload] = await sim.createReportBodies();
    assert.equal('resources' in payload, false);
  } finally {
    fs.rmSync(folder, { force: true });
  }
  await closeCodeDialog(station);
});

// 10 s is as long as WebKit keeps the JS context of script-message replies without messages:
// an answer made in the context it had let go once crashed the station during this case.
env.test('a create-report reply 10 s late keeps the mask up, then shows the number', async () => {
  const sim = simApi(env.gateway);
  await settle(station);
  await sim.reset();
  await sim.fault({ path: CREATE_REPORT_PATH, kind: 'delay', delayMs: 10000 });
  const started = Date.now();
  await clickButton(station, CREATE_REPORT);
  await waitFor(async () => !(await maskGone(station)), { what: 'the mask' });
  const reportNo = await waitForReportNumber(station, 30000);
  assert.ok(Date.now() - started >= 10000);
  assert.ok(await maskGone(station));
  assert.ok(await issued(sim, reportNo));
  await closeCodeDialog(station);
});
