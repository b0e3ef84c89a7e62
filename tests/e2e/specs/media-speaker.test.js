// The speaker and microphone test with WebKit's mock microphone: the digits the page plays
// pass it, a wrong digit fails it, each digit sounds on its own channel only, and the
// recording is written under inspection/ as a valid WAV file and uploaded to storage.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { useEnvironment } from '../lib/fixture.js';
import { collectedResults, openTestPage } from '../lib/media-pages.js';
import { saveScreenshot } from '../lib/pixels.js';
import { waitFor } from '../lib/processes.js';
import { clickTestButton as click, digitOf, speakerState as pageState, startPlayer, typeDigit, waitSpeakerStep as waitStep } from '../lib/test-pages.js';

const env = useEnvironment();
const SHOTS = 'media-speaker';
const SPEAKER_PAGE = { url: '/inspection/loud-speaker', code: 'LaptopLoudSpeaker', title: '扬声器与麦克风检测 1/1' };

/**
 * Channel levels of the digit loop: the loudest of each channel, sampled until the `playing`
 * channel has sounded and at least ten samples are in (bounded: what was seen is returned).
 */
async function channelPeaks(station, playing) {
  const peaks = { left: 0, right: 0, samples: 0 };
  await waitFor(
    async () => {
      const levels = await station.pageValue('inspection', () => (window.__kelvraOutputLevels ? window.__kelvraOutputLevels() : null));
      if (levels) {
        peaks.left = Math.max(peaks.left, levels.left);
        peaks.right = Math.max(peaks.right, levels.right);
        peaks.samples += 1;
      }
      return peaks.samples >= 10 && peaks[playing] > 0.01;
    },
    { timeoutMs: 10000, intervalMs: 100, what: `the ${playing} channel sounding` },
  ).catch(() => undefined);
  return { left: peaks.left, right: peaks.right };
}

/** The loudest sample of 16-bit PCM data, and the seconds of silence before the first sound. */
function levels(bytes, channels, rate) {
  let peak = 0;
  let firstLoud = -1;
  for (let at = 44; at + 1 < bytes.length; at += 2) {
    const level = Math.abs(bytes.readInt16LE(at));
    if (level > peak) peak = level;
    if (firstLoud < 0 && level > 100) firstLoud = (at - 44) >> 1;
  }
  return { peak, leadIn: firstLoud < 0 ? null : firstLoud / channels / rate };
}

function readWav(file) {
  const bytes = fs.readFileSync(file);
  const channels = bytes.readUInt16LE(22);
  const rate = bytes.readUInt32LE(24);
  return {
    riff: bytes.toString('latin1', 0, 4),
    wave: bytes.toString('latin1', 8, 12),
    format: bytes.readUInt16LE(20),
    channels,
    rate,
    bits: bytes.readUInt16LE(34),
    dataBytes: bytes.readUInt32LE(40),
    size: bytes.length,
    // The mock microphone may take a moment to deliver: the whole recording counts.
    ...levels(bytes, channels, rate),
  };
}

/** The bytes the gateway stand-in's storage holds under a key ending in the file's name, or null. */
async function storedBytes(baseUrl, fileName) {
  const objects = await (await fetch(`${baseUrl}/__sim/objects`)).json();
  const object = objects.find((o) => o.key.endsWith(`/${fileName}`));
  if (!object) return null;
  const reply = await fetch(`${baseUrl}/oss/${object.key}`);
  return reply.ok ? Buffer.from(await reply.arrayBuffer()) : null;
}

/** A station on the Intel T2 machine with the speaker test open and in front. */
async function openSpeakerPage() {
  const station = await env.startStation({ machine: 'intel-t2-mbp16' });
  await openTestPage(station, SPEAKER_PAGE);
  await station.switchTo('inspection');
  return station;
}

env.test('the played digits pass the speaker test on their own channels, and the recording is a valid WAV file that reaches storage', async () => {
  const station = await openSpeakerPage();
  const first = await waitStep(station, 1);
  assert.deepEqual(first.buttons, ['扬声器正常', '扬声器异常']);
  await click(station, '扬声器正常');
  const left = await waitStep(station, 2);
  assert.match(left.clip, /^\/audio\/left\/[0-689]_left\.mp3$/);
  const leftPeaks = await channelPeaks(station, 'left');
  assert.ok(leftPeaks.left > 0.01 && leftPeaks.right === 0, `left only: ${JSON.stringify(leftPeaks)}`);
  await saveScreenshot(station, SHOTS, 'step2-left');
  await typeDigit(station, ` ${digitOf(left.clip)} `);

  const right = await waitStep(station, 3);
  assert.match(right.clip, /^\/audio\/right\/[0-689]_right\.mp3$/);
  const rightPeaks = await channelPeaks(station, 'right');
  assert.ok(rightPeaks.right > 0.01 && rightPeaks.left === 0, `right only: ${JSON.stringify(rightPeaks)}`);
  await typeDigit(station, digitOf(right.clip));

  const mic = await waitStep(station, 4);
  assert.deepEqual(mic.buttons, ['重新检测扬声器', '麦克风正常', '麦克风异常']);
  await startPlayer(station, 'the recording');
  await saveScreenshot(station, SHOTS, 'step4-microphone');
  await click(station, '麦克风正常');

  const results = await waitFor(async () => {
    const got = await collectedResults(station);
    return got.length > 0 ? got : null;
  }, { what: 'the result' });
  assert.equal(results.length, 1);
  const [speaker, microphone] = results[0];
  assert.deepEqual(speaker, { code: 'LaptopLoudSpeaker', result: '1' });
  assert.equal(microphone.code, 'LaptopMic');
  assert.equal(microphone.result, '1');
  assert.match(microphone.micSoundFile, /^inspection\/microphone-\d{13}\.wav$/);

  const wavFile = path.join(station.resourceDir, microphone.micSoundFile);
  const wav = readWav(wavFile);
  assert.equal(wav.riff, 'RIFF');
  assert.equal(wav.wave, 'WAVE');
  assert.equal(wav.format, 1, 'PCM');
  assert.equal(wav.channels, 2);
  assert.equal(wav.bits, 16);
  assert.ok(wav.rate >= 8000);
  assert.ok(wav.dataBytes > 0 && wav.dataBytes === wav.size - 44, `data length ${wav.dataBytes} of ${wav.size}`);
  assert.ok(wav.peak > 100, `the mock microphone was recorded (${wav.dataBytes} bytes, peak ${wav.peak})`);
  console.log(`recording: ${(wav.dataBytes / wav.channels / 2 / wav.rate).toFixed(2)} s, sound from ${wav.leadIn} s, peak ${wav.peak}`);

  // The main window uploads the file the result names: the stand-in's storage holds it whole.
  const stored = await waitFor(() => storedBytes(env.gateway.baseUrl, path.basename(microphone.micSoundFile)), {
    timeoutMs: 15000,
    what: `the upload of ${microphone.micSoundFile}`,
  });
  assert.ok(stored.equals(fs.readFileSync(wavFile)), 'the stored object is the recording');
  // Ended here, not with the file: a second station would meet this one's audio server.
  await env.stopStation(station);
});

// The clip is fetched and decoded whole before it plays, so it shows its exact length at once;
// the position follows the audio clock.
env.test('the stereo clip plays in the first step and shows its length', async () => {
  const station = await openSpeakerPage();
  await waitStep(station, 1);
  await startPlayer(station, 'the stereo clip');
  // The length shows once the clip is decoded, and the position once a second has played:
  // on a loaded machine either may come later than a fixed pause.
  await waitFor(async () => {
    const state = await station.pageValue('inspection', pageState);
    // The clip decodes to 101 s whole: no more reading of its length as the stream goes.
    return state.times[1] === '01:41' && state.times[0] !== '00:00' ? state : null;
  }, { timeoutMs: 10000, what: 'the stereo clip to show its length (01:41) and to advance' }).catch(async (e) => {
    const state = await station.pageValue('inspection', pageState);
    const shown = await station.pageValue('inspection', () => [...document.querySelectorAll('.kv-toast')].map((node) => node.textContent));
    throw new Error(`${e.message}; times shown: ${JSON.stringify(state.times)}, playing: ${state.playing}, toasts: ${JSON.stringify(shown)}`);
  });
  assert.equal((await station.pageValue('inspection', () => document.querySelectorAll('.kv-toast').length)), 0, 'no faulty-audio toast');
  await saveScreenshot(station, SHOTS, 'step1-stereo');
  await env.stopStation(station);
});

env.test('a wrong digit shows the mismatch, ends the speaker part as failed and still asks about the microphone', async () => {
  const station = await openSpeakerPage();
  await waitStep(station, 1);
  await click(station, '扬声器正常');
  const left = await waitStep(station, 2);
  const wrong = digitOf(left.clip) === '0' ? '1' : '0';
  await typeDigit(station, wrong);
  const shown = await waitFor(async () => {
    const state = await station.pageValue('inspection', pageState);
    return state.field === '输入数字与扬声器播放数字不匹配' ? state : null;
  }, { what: 'the mismatch text' });
  assert.equal(shown.step, 2);
  await saveScreenshot(station, SHOTS, 'step2-mismatch');
  await waitStep(station, 4);
  await click(station, '麦克风异常');
  const results = await waitFor(async () => {
    const got = await collectedResults(station);
    return got.length > 0 ? got : null;
  }, { what: 'the result' });
  assert.deepEqual(results[0][0], { code: 'LaptopLoudSpeaker', result: '2' });
  assert.equal(results[0][1].result, '2');
});
