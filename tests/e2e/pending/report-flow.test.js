// The report from the inspector's press to the scannable number, on the real station against
// the gateway stand-in: symbols decoded from a real screenshot, the payload the stand-in got,
// the stored report image, and a second press giving a second number.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { useEnvironment } from '../lib/fixture.js';
import { artifactsDir, repoRoot } from '../lib/paths.js';
import {
  CREATE_REPORT,
  clickButton,
  decodeSymbols,
  pngSize,
  screenshotMain,
  simApi,
  storedObject,
  waitForReportButton,
  waitForReportNumber,
} from '../lib/report.js';
import { waitFor } from '../lib/processes.js';

const env = useEnvironment();
const SHOTS = path.join(artifactsDir, 'report-flow');
// Machines on power with the card slot empty and a plausible serial: no gate stops them.
const CLEAN_MACHINES = ['intel-t2-mbp16', 'apple-silicon-mba'];
const NO_NULLS = (value, where = 'payload') => {
  assert.notEqual(value, null, `${where} is null`);
  if (typeof value === 'object') for (const [key, inner] of Object.entries(value)) NO_NULLS(inner, `${where}.${key}`);
};

/** The model's payload golden of a machine (recorded replies through the model, fixed clock). */
const payloadGolden = (machine) =>
  JSON.parse(fs.readFileSync(path.join(repoRoot, 'web/src/features/inspection/goldens', `${machine}.payload.json`), 'utf8')).params;

/** The fact codes (group.member) in order with their values: times left out. */
const factCodes = (payload) => payload.codes.filter((c) => c.appPricePropertyCode.includes('.')).map((c) => [c.type, c.appPricePropertyCode, c.appPricePropertyValue]);

/** The machine's fact groups of the test report (item results and times left out). */
const factGroups = (payload) =>
  Object.fromEntries(Object.entries(payload.appTestReport).filter(([key]) => /^(DeviceInfo|LaptopDeviceinfo_)/.test(key) || ['windows', 'OSVersion', 'appVersion', 'sn', 'macAddress'].includes(key)));

const qrText = (reportNo) => `{"datasource":"laptop","uuid":"${reportNo}","version":"1.0"}`;

async function closeCodeDialog(station) {
  await station.pageValue('main', () => document.querySelector('.kv-report-code-dialog .kv-dialog-close').click());
}

for (const machine of CLEAN_MACHINES) {
  env.test(`${machine}: a report without interactive tests, shown as QR code and bar code`, async () => {
    const sim = simApi(env.gateway);
    await sim.reset();
    const station = await env.startStation({ machine });
    try {
      await waitForReportButton(station);
      const serial = await station.pageValue('main', async () => {
        const reply = JSON.parse(await window.__KELVRA__.invoke('get_device_info'));
        return reply.data.serialNumber;
      });

      await clickButton(station, CREATE_REPORT);
      const first = await waitForReportNumber(station);
      const [issued] = await sim.reports();
      assert.equal(first, issued.reportNo, 'the dialog shows the number the stand-in issued');

      // The symbols as a scanner reads them off the screen.
      const shot = screenshotMain(station, path.join(SHOTS, `${machine}-dialog.png`));
      const symbols = decodeSymbols(shot);
      assert.deepEqual(symbols['QR-Code'], [qrText(first)]);
      assert.deepEqual(symbols['CODE-128'], [first]);

      // The payload as the stand-in received it.
      const [payload] = await sim.createReportBodies();
      NO_NULLS(payload);
      assert.equal(payload.categoryId, 5);
      assert.equal(payload.sn, serial);
      assert.deepEqual(Object.keys(payload), ['categoryId', 'employeeNo', 'sn', ...(payload.productId ? ['productId'] : []), 'codes', 'appTestReport', 'resources']);
      assert.equal(payload.resources.length, 1);
      assert.equal(payload.resources[0].resourceType, 1);
      const golden = payloadGolden(machine);
      assert.deepEqual([payload.categoryId, payload.employeeNo, payload.sn], [golden.categoryId, golden.employeeNo, golden.sn]);
      assert.deepEqual(factCodes(payload), factCodes(golden), 'fact codes in order, as the model golden');
      assert.deepEqual(factGroups(payload), factGroups(golden), 'test report groups and disk totals, as the model golden');

      // The report image the stand-in stores: a PNG 1080 px wide.
      const image = await waitFor(() => storedObject(payload.resources[0].resourceUrl).catch(() => null), {
        timeoutMs: 10000,
        what: 'the stored report image',
      });
      assert.equal(pngSize(image).width, 1080);
      const imageText = await station.pageValue('main', () => document.querySelector('[data-testid="report-image"]').innerText);
      assert.ok(serial.length > 0 && !imageText.includes(serial), 'the report image shows the serial masked');
      assert.ok(imageText.includes(`${serial.slice(0, 2)}${'*'.repeat(serial.length - 5)}${serial.slice(-3)}`));

      // The log upload names the serial and the number.
      await waitFor(async () => (await sim.logs()).some((log) => log.content?.includes(`SN: ${serial}, reportNo: ${first}`)), {
        what: 'the log record of the report',
      });

      // A second press in the same series creates a second report.
      await closeCodeDialog(station);
      await clickButton(station, CREATE_REPORT);
      const second = await waitFor(async () => {
        const shown = await station.pageValue('main', () => document.querySelector('[data-testid="report-barcode"]')?.getAttribute('data-value') ?? null);
        return shown && shown !== first ? shown : null;
      }, { timeoutMs: 30000, what: 'the second report number' });
      assert.notEqual(second, first);
      assert.equal((await sim.reports()).length, 2);
      screenshotMain(station, path.join(SHOTS, `${machine}-second.png`));
    } finally {
      await env.stopStation(station);
    }
  });
}
