// The report from the inspector's press to the scannable number, on the real station against
// the stand-in answering from the catalogue the model's goldens were made with: first without
// interactive tests, then with the golden's results handed in as the inspection window does.
// The symbols are decoded from a real screenshot, the payloads the stand-in got are compared
// with the model's golden, the stored report image is checked, and the two presses give two
// numbers.
import assert from 'node:assert/strict';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { useEnvironment } from '../lib/fixture.js';
import { artifactsDir } from '../lib/paths.js';
import { waitFor } from '../lib/processes.js';
import {
  CREATE_REPORT,
  clickButton,
  decodeSymbols,
  pngSize,
  readyWithoutInteractiveTests,
  screenshotMain,
  sendResults,
  simApi,
  storedObject,
  switchItems,
  waitForReportButton,
  waitForReportNumber,
} from '../lib/report.js';
import { goldenPayload, withoutTimesAndUrls } from '../lib/run-checks.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const env = useEnvironment({ gateway: { catalogue: path.join(here, '../data/model-catalogue.json') } });
const SHOTS = path.join(artifactsDir, 'report-flow');
// Machines on power with the card slot empty and a plausible serial: no gate stops them.
// (The Air offers two products; the first is the golden's.)
const CLEAN_MACHINES = ['intel-t2-mbp16', 'apple-silicon-mba'];

const NO_NULLS = (value, where = 'payload') => {
  assert.notEqual(value, null, `${where} is null`);
  if (typeof value === 'object') for (const [key, inner] of Object.entries(value)) NO_NULLS(inner, `${where}.${key}`);
};

const isFact = (code) => code.appPricePropertyCode.includes('.');
const INTERACTIVE = 2;

/** The test report's members that no item result decides: the facts, versions, serial, products. */
const factGroups = (report, itemCodes) => Object.fromEntries(Object.entries(report).filter(([key]) => !itemCodes.has(key) && key !== 'LaptopMicSoundFileUrl'));

/**
 * The golden's interactive results as the inspection window sends them: the speaker test
 * always sends the speaker's entry, then the microphone's, even where the items list only
 * the microphone.
 */
const goldenResults = (golden) => {
  const interactive = golden.codes.filter((code) => code.type === INTERACTIVE);
  const entries = interactive.map((code) => ({
    code: code.appPricePropertyCode,
    result: code.appPricePropertyValue,
    ...(code.resources ? { screenShot: `snapshot/${code.appPricePropertyCode}.png` } : {}),
    ...(code.appPricePropertyCode === 'LaptopMic' ? { micSoundFile: 'inspection/mic.webm' } : {}),
  }));
  const mic = entries.findIndex((entry) => entry.code === 'LaptopMic');
  if (mic >= 0 && !entries.some((entry) => entry.code === 'LaptopLoudSpeaker')) entries.splice(mic, 0, { code: 'LaptopLoudSpeaker', result: entries[mic].result });
  return entries;
};

const qrText = (reportNo) => `{"datasource":"laptop","uuid":"${reportNo}","version":"1.0"}`;

const closeCodeDialog = (station) =>
  station.pageValue('main', () => document.querySelector('.kv-report-code-dialog .kv-dialog-close').click());

const reportImageText = (station) => station.pageValue('main', () => document.querySelector('[data-testid="report-image"]').innerText);

/** Presses the button and waits for a number other than `previous`; returns it with the payload the stand-in got. */
async function createReport(station, sim, previous) {
  const before = (await sim.createReportBodies()).length;
  await clickButton(station, CREATE_REPORT);
  const reportNo = await waitForReportNumber(station);
  assert.notEqual(reportNo, previous, 'a new number');
  const reports = await sim.reports();
  assert.equal(reportNo, reports.at(-1).reportNo, 'the dialog shows the number the stand-in issued');
  const bodies = await sim.createReportBodies();
  assert.equal(bodies.length, before + 1, 'one create-report request per press');
  return { reportNo, payload: bodies.at(-1) };
}

for (const machine of CLEAN_MACHINES) {
  env.test(`${machine}: a report without interactive tests, then one with results, as QR code and bar code`, async (t) => {
    const sim = simApi(env.gateway);
    await sim.reset();
    const station = await env.startStation({ machine });
    t.after(() => env.stopStation(station));
    const golden = goldenPayload(machine);
    const itemCodes = new Set(golden.codes.filter((code) => !isFact(code)).map((code) => code.appPricePropertyCode));

    // 1. Without interactive tests: the inspector switches their cards off.
    await readyWithoutInteractiveTests(station);
    const first = await createReport(station, sim);

    // The symbols as a scanner reads them off the screen.
    const shot = screenshotMain(station, path.join(SHOTS, `${machine}-dialog.png`));
    const symbols = decodeSymbols(shot);
    assert.deepEqual(symbols['QR-Code'], [qrText(first.reportNo)]);
    assert.deepEqual(symbols['CODE-128'], [first.reportNo]);

    // The payload field by field against the golden: the interactive rows are closed.
    const { payload } = first;
    NO_NULLS(payload);
    assert.deepEqual(Object.keys(payload), ['categoryId', 'employeeNo', 'sn', 'productId', 'codes', 'appTestReport', 'resources']);
    assert.deepEqual([payload.categoryId, payload.employeeNo, payload.sn, payload.productId], [golden.categoryId, golden.employeeNo, golden.sn, golden.productId]);
    assert.deepEqual(
      withoutTimesAndUrls(payload.codes),
      withoutTimesAndUrls(golden.codes.filter((code) => code.type !== INTERACTIVE)),
      'automatic items, then the fact codes in order, as the golden',
    );
    assert.deepEqual(
      withoutTimesAndUrls(factGroups(payload.appTestReport, itemCodes)),
      withoutTimesAndUrls(factGroups(golden.appTestReport, itemCodes)),
      'the test report groups and disk totals, as the golden',
    );
    assert.deepEqual(payload.resources.map((r) => r.resourceType), [1]);

    // The report image the stand-in stores: a PNG 1080 px wide; the serial is masked on it.
    const image = await waitFor(() => storedObject(payload.resources[0].resourceUrl).catch(() => null), {
      timeoutMs: 10000,
      what: 'the stored report image',
    });
    assert.equal(pngSize(image).width, 1080);
    const serial = golden.sn;
    const imageText = await reportImageText(station);
    assert.ok(!imageText.includes(serial), 'no plain serial on the report image');
    assert.ok(imageText.includes(`${serial.slice(0, 2)}${'*'.repeat(serial.length - 5)}${serial.slice(-3)}`), 'the masked serial');

    // The log upload names the serial and the number.
    await waitFor(async () => (await sim.logs()).some((log) => log.content?.includes(`SN: ${serial}, reportNo: ${first.reportNo}`)), {
      what: 'the log record of the report',
    });

    // 2. With results: the cards on again, the golden's results handed in.
    await closeCodeDialog(station);
    const results = goldenResults(golden);
    // The microphone's result belongs to the speaker row.
    await switchItems(station, results.map((entry) => entry.code).filter((code) => code !== 'LaptopMic'), true);
    await sendResults(station, results);
    await waitForReportButton(station);
    const second = await createReport(station, sim, first.reportNo);
    screenshotMain(station, path.join(SHOTS, `${machine}-with-results.png`));
    const { resources, ...submitted } = second.payload;
    assert.deepEqual(withoutTimesAndUrls(submitted), withoutTimesAndUrls(golden), 'the whole payload is the golden');
    assert.equal(resources.length, 1);
    // The report image shows each row's outcome as the payload carries it.
    const shown = await station.pageValue('main', () =>
      Object.fromEntries(
        [...document.querySelectorAll('[data-testid="report-image"] [data-code]')].map((row) => [
          row.dataset.code,
          row.querySelector('.kv-report-image-outcome')?.textContent ?? '',
        ]),
      ),
    );
    const OUTCOME = { 1: '正常', 2: '异常' };
    const items = second.payload.codes.filter((code) => !isFact(code) && code.appPricePropertyCode in shown);
    assert.ok(items.length > 0);
    assert.deepEqual(
      Object.fromEntries(items.map((code) => [code.appPricePropertyCode, shown[code.appPricePropertyCode]])),
      Object.fromEntries(items.map((code) => [code.appPricePropertyCode, OUTCOME[code.appPricePropertyValue]])),
      'the outcomes on the report image',
    );
  });
}
