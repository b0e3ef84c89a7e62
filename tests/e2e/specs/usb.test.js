// The USB stream as the pages see it: start_usb_event from a page makes usb_data arrive in
// every window about once a second (one stream even when started twice), carrying the same
// envelope as `kelvra-cli usb`; stop_usb_event ends it.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { useEnvironment } from '../lib/fixture.js';
import { cliProgram, machinesDir } from '../lib/paths.js';
import { waitFor } from '../lib/processes.js';

const env = useEnvironment();
const MACHINE = 'intel-t2-mbp16';

/** The usb_data payload of the sample machine as kelvra-cli prints it. */
function cliSnapshot(resourceDir) {
  const bin = path.join(machinesDir, MACHINE, 'bin');
  const out = execFileSync(cliProgram, ['usb', '--count', '1'], {
    env: { ...process.env, PATH: `${bin}:${process.env.PATH}`, KELVRA_TOOL_DIR: bin, KELVRA_RESOURCE_DIR: resourceDir },
    stdio: ['ignore', 'pipe', 'ignore'],
    timeout: 20000,
  });
  return out.toString().replace(/\n$/, '');
}

// The marker event, sent after the stream has ended: once a window has it, every usb_data
// sent before it has arrived too.
const MARKER = 'e2e-after-stop';
const record = async (marker) => {
  window.__e2eUsb = [];
  window.__e2eMarked = false;
  await window.__KELVRA__.listen('usb_data', (e) => window.__e2eUsb.push({ at: Date.now(), payload: e.payload }));
  await window.__KELVRA__.listen(marker, () => (window.__e2eMarked = window.__e2eUsb.length));
  return true;
};
const recorded = () => window.__e2eUsb;
/** The count of usb_data events a window had when the marker came, or false before it. */
const countAtMarker = () => window.__e2eMarked;

env.test('usb_data reaches every window while switched on, and stops with stop_usb_event', async () => {
  const expected = cliSnapshot(env.workDir);
  const station = await env.startStation({ machine: MACHINE });

  // Every window: main (the page itself ends the splash phase a second after it shows) and
  // one made at run time.
  await waitFor(() => !station.windows().some((w) => w.label === 'splashscreen'), { what: 'the splash to go' });
  await station.pageValue('main', () => window.__KELVRA__.windows.createWindow('probe', { url: '/screen-test', focus: false }));
  await waitFor(() => station.windows().some((w) => w.label === 'probe'), { what: 'the probe window' });
  const LABELS = station.windows().map((w) => w.label).sort();
  assert.deepEqual(LABELS, ['main', 'probe']);
  for (const label of LABELS) await station.pageValue(label, record, MARKER);

  await station.pageValue('main', () => window.__KELVRA__.emit('start_usb_event'));
  await station.pageValue('main', () => window.__KELVRA__.emit('start_usb_event'));
  const snapshots = {};
  for (const label of LABELS) {
    snapshots[label] = await waitFor(async () => {
      const got = await station.pageValue(label, recorded);
      return got.length >= 3 ? got : null;
    }, { timeoutMs: 20000, what: `three usb_data events in ${label}` });
  }
  for (const label of LABELS) {
    for (const s of snapshots[label]) assert.equal(s.payload, expected, `${label}: the payload is the USB envelope`);
  }
  // One stream for two starts: the monitor's log names each polling thread it starts.
  const count = (text, pattern) => (text.match(pattern) || []).length;
  assert.equal(count(station.logText(), /app handle start_usb_event/g), 2);
  assert.equal(count(station.logText(), /listening= true and start time/g), 1, 'one polling thread');

  // After the stop the polling thread ends (its last log line); every window then holds
  // exactly the events it sent, and no more can come.
  await station.pageValue('main', () => window.__KELVRA__.emit('stop_usb_event'));
  await waitFor(() => /listening is null/.test(station.logText()), { what: 'the polling thread to end' });
  const sent = count(station.logText(), /emit usb data\n/g);
  for (const label of LABELS) {
    await waitFor(async () => (await station.pageValue(label, recorded)).length === sent, {
      what: `${sent} usb_data events in ${label}`,
    });
  }
  // The thread has ended: a marker sent now reaches each window after anything it sent.
  await station.pageValue('main', (marker) => window.__KELVRA__.emit(marker), MARKER);
  for (const label of LABELS) {
    const marked = await waitFor(async () => {
      const at = await station.pageValue(label, countAtMarker);
      return at === false ? null : { at };
    }, { what: `the marker in ${label}` });
    assert.equal(marked.at, sent, `${label}: no usb_data after stop`);
  }
  assert.equal(count(station.logText(), /emit usb data\n/g), sent, 'no usb data sent after the thread ended');
  assert.match(station.logText(), /app handle stop_usb_event/);
});
