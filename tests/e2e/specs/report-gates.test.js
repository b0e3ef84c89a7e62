// What stops a report before it is created: the charging tip (once per series), the memory
// card and a placeholder serial in the exception dialog. The machine copies' recordings are
// changed while the station runs, as the inspector would unplug a card.
import assert from 'node:assert/strict';
import path from 'node:path';
import { useEnvironment } from '../lib/fixture.js';
import { artifactsDir } from '../lib/paths.js';
import { waitFor } from '../lib/processes.js';
import {
  CREATE_REPORT,
  clickButton,
  editRecording,
  machineCopy,
  readyWithoutInteractiveTests,
  recordingFrom,
  screenshotMain,
  simApi,
  waitForReportNumber,
} from '../lib/report.js';

const env = useEnvironment();
const SHOTS = path.join(artifactsDir, 'report-gates');
const CARD_READER = 'system_profiler__SPCardReaderDataType__-xml';
const HARDWARE = 'system_profiler__SPHardwareDataType__-xml';
const CONTINUE = '继续生成质检APP报告';
const CHARGING_TIP = '检测到当前未接入电源，请尽快插入电源！';

const pageText = (station) => station.pageValue('main', () => document.body.innerText);
const exceptionDialog = (station) =>
  station.pageValue('main', () => {
    const dialog = [...document.querySelectorAll('[role="dialog"]')].find((node) => node.textContent.includes('操作提示'));
    if (!dialog) return null;
    const input = dialog.querySelector('input');
    return {
      highlights: [...dialog.querySelectorAll('.kv-report-exception-highlight')].map((node) => node.textContent),
      input: input ? input.value : null,
      invalid: input ? input.getAttribute('aria-invalid') === 'true' : null,
    };
  });

/** Replaces the input's text by keys, as the inspector does (a WebDriver clear bypasses the page's input handling). */
async function typeSerial(station, text) {
  await station.switchTo('main');
  const { By, Key } = await import('selenium-webdriver');
  const input = await station.driver.findElement(By.css('[role="dialog"] input[placeholder="请输入sn号"]'));
  const length = (await input.getAttribute('value')).length;
  await input.sendKeys(Key.END, ...Array(length).fill(Key.BACK_SPACE), text);
}

const CARD_READ_LINE = /wrappedInvoke outputRes -> get_sd_card_is_removed/g;
const cardReads = (station) => (station.logText().match(CARD_READ_LINE) || []).length;
/** Two frames in the main page: what its last state change asks for is drawn. */
const twoFrames = (station) => station.pageValue('main', () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(true)))));

/**
 * Confirms the exception dialog and returns it once the page has the memory card's new reading
 * (the confirm reads the card again; its reply is logged) and has drawn what followed.
 */
async function confirmAndRecheck(station) {
  const before = cardReads(station);
  await clickButton(station, CONTINUE);
  await waitFor(() => cardReads(station) > before, { what: 'the memory card read again' });
  await twoFrames(station);
  return exceptionDialog(station);
}

const noMask = (station) => station.pageValue('main', () => document.querySelector('.kv-loading-mask') === null);

env.test('on battery the first press shows only the charging tip; the second goes on', async (t) => {
  const sim = simApi(env.gateway);
  await sim.reset();
  // The older MacBook Pro runs on battery; its card slot is made empty here.
  const machine = machineCopy(env.workDir, 'old-intel-mbp', (outputs) => recordingFrom(outputs, 'intel-t2-mbp16', CARD_READER));
  const station = await env.startStation({ machine: machine.name });
  t.after(() => env.stopStation(station));
  await readyWithoutInteractiveTests(station);
  // The start-up tip of the charging line goes by itself after 3000 ms.
  await waitFor(async () => !(await pageText(station)).includes(CHARGING_TIP), { what: 'the start-up charging tip to go' });
  await clickButton(station, CREATE_REPORT);
  await waitFor(async () => (await pageText(station)).includes(CHARGING_TIP), { what: 'the charging tip' });
  assert.ok(await noMask(station));
  screenshotMain(station, path.join(SHOTS, 'charging-tip.png'));
  assert.equal((await sim.createReportBodies()).length, 0, 'no report on the first press');

  await clickButton(station, CREATE_REPORT);
  const reportNo = await waitForReportNumber(station);
  assert.equal((await sim.reports())[0].reportNo, reportNo);
});

env.test('a placeholder serial: empty, then "123456", then a plausible serial, which the report carries', async (t) => {
  const sim = simApi(env.gateway);
  await sim.reset();
  const machine = machineCopy(env.workDir, 'intel-t2-mbp16', (outputs) =>
    editRecording(outputs, HARDWARE, '<string>C02ZV4K7MD6T</string>', '<string>To be filled by O.E.M.</string>'),
  );
  const station = await env.startStation({ machine: machine.name });
  t.after(() => env.stopStation(station));
  await readyWithoutInteractiveTests(station);
  await clickButton(station, CREATE_REPORT);
  let dialog = await waitFor(() => exceptionDialog(station), { what: 'the exception dialog' });
  assert.deepEqual(dialog, { highlights: ['SN号获取有问题'], input: 'To be filled by O.E.M.', invalid: false });
  screenshotMain(station, path.join(SHOTS, 'serial-exception.png'));

  // A click on the mask does not close it.
  await station.pageValue('main', () => document.querySelector('[data-testid="dialog-mask"]').click());
  assert.ok(await exceptionDialog(station));

  await typeSerial(station, '');
  await clickButton(station, CONTINUE);
  dialog = await waitFor(async () => ((await exceptionDialog(station))?.invalid ? exceptionDialog(station) : null), { what: 'the empty mark' });
  assert.equal(dialog.invalid, true);

  await typeSerial(station, '123456');
  dialog = await confirmAndRecheck(station);
  assert.deepEqual(dialog?.highlights, ['SN号获取有问题'], 'still exceptional: the dialog stays');
  assert.equal((await sim.createReportBodies()).length, 0);

  await typeSerial(station, 'C02TEST1MD6T');
  await clickButton(station, CONTINUE);
  await waitForReportNumber(station);
  const [payload] = await sim.createReportBodies();
  assert.equal(payload.sn, 'C02TEST1MD6T');
  assert.equal(payload.appTestReport.sn, 'C02TEST1MD6T');
  const imageText = await station.pageValue('main', () => document.querySelector('[data-testid="report-image"]').innerText);
  assert.ok(imageText.includes('C0*******D6T'), 'the report image shows the new serial masked');
  assert.ok(!imageText.includes('C02TEST1MD6T'));
});

env.test('a memory card still inserted keeps the dialog; removed between two confirms, the report goes out', async (t) => {
  const sim = simApi(env.gateway);
  await sim.reset();
  // The Apple-silicon Air is on power; a card is put into its slot here.
  const machine = machineCopy(env.workDir, 'apple-silicon-mba', (outputs) => recordingFrom(outputs, 'old-intel-mbp', CARD_READER));
  const station = await env.startStation({ machine: machine.name });
  t.after(() => env.stopStation(station));
  await readyWithoutInteractiveTests(station);
  await clickButton(station, CREATE_REPORT);
  let dialog = await waitFor(() => exceptionDialog(station), { what: 'the exception dialog' });
  assert.deepEqual(dialog, { highlights: ['未拔出SD卡'], input: null, invalid: null });
  screenshotMain(station, path.join(SHOTS, 'card-exception.png'));

  dialog = await confirmAndRecheck(station);
  assert.deepEqual(dialog?.highlights, ['未拔出SD卡'], 'the card is still there');

  recordingFrom(machine.outputs, 'intel-t2-mbp16', CARD_READER);
  await clickButton(station, CONTINUE);
  const reportNo = await waitForReportNumber(station);
  assert.equal((await sim.reports())[0].reportNo, reportNo);
});
