// What a page may do through the shell, and what it may not: files only inside the resource
// folder, HTTP only to the allowed patterns, the embedded MP3 playable, camera and microphone
// from a visible page, and the loopback audio server after start_server.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { useEnvironment } from '../lib/fixture.js';
import { webPublicDir } from '../lib/paths.js';
import { scaled, waitFor } from '../lib/processes.js';

const env = useEnvironment();
const AUDIO_FILE = 'audio/m_stereo.mp3';
const SHORT_CLIP = 'audio/left/m_left.mp3';
let station;
let outside;

env.test('files: inside the resource folder allowed, anything resolving outside refused', async () => {
  outside = path.join(env.workDir, 'outside');
  fs.mkdirSync(outside);
  fs.writeFileSync(path.join(outside, 'secret.txt'), 'secret');
  station = await env.startStation({
    prepare: (resources) => {
      fs.symlinkSync(outside, path.join(resources, 'link-out'));
      // The audio server serves library/audio below the resource folder.
      fs.mkdirSync(path.join(resources, 'library/audio'), { recursive: true });
      fs.copyFileSync(path.join(webPublicDir, AUDIO_FILE), path.join(resources, 'library', AUDIO_FILE));
    },
  });
  await station.invoke('main', 'close_splashscreen');

  const inside = await station.page('main', () => window.__KELVRA__.files.writeText('e2e-inside.txt', '检测 ok'));
  assert.deepEqual(inside, { ok: true, value: null });
  assert.equal(fs.readFileSync(path.join(station.resourceDir, 'e2e-inside.txt'), 'utf8'), '检测 ok');

  const attempts = [
    ['write by ..', (p) => window.__KELVRA__.files.writeText(p, 'x'), '../escaped.txt'],
    ['write absolute', (p) => window.__KELVRA__.files.writeText(p, 'x'), path.join(outside, 'absolute.txt')],
    ['read through a link', (p) => window.__KELVRA__.files.readText(p), 'link-out/secret.txt'],
    ['read absolute', (p) => window.__KELVRA__.files.readText(p), path.join(outside, 'secret.txt')],
    ['remove through a link', (p) => window.__KELVRA__.files.remove(p, { recursive: true }), 'link-out'],
    // The live log: neither its folder nor the open file may go, nor be written over.
    ['remove the log folder', (p) => window.__KELVRA__.files.remove(p, { recursive: true }), 'log'],
    ['remove the open log file', (p) => window.__KELVRA__.files.remove(p), 'log/output.log'],
    ['write over the open log file', (p) => window.__KELVRA__.files.writeText(p, 'x'), 'log/output.log'],
  ];
  for (const [what, fn, target] of attempts) {
    const result = await station.page('main', fn, target);
    assert.equal(result.ok, false, `${what} is refused`);
  }
  assert.deepEqual(fs.readdirSync(outside), ['secret.txt'], 'nothing written or removed outside');
  assert.ok(!fs.existsSync(path.join(station.resourceDir, '..', 'escaped.txt')));
  const log = path.join(station.resourceDir, 'log', 'output.log');
  assert.match(fs.readFileSync(log, 'utf8'), /^\[\d{4}-/, 'the log is still there, as the logger wrote it');
  assert.equal(fs.statSync(log).mode & 0o777, 0o600, 'the log is readable by its owner only');
});

env.test('HTTP: allowed patterns reach the stand-in; other URLs are refused before any connection', async () => {
  const allowed = await station.page('main', (url) => window.__KELVRA__.httpRequest({ url, method: 'GET' }), `${env.gateway.baseUrl}/__sim/trace-ids`);
  assert.equal(allowed.ok, true, allowed.error);
  assert.equal(allowed.value.status, 200);

  // A listener on another loopback address, outside the patterns, must never see a connection.
  let connections = 0;
  const server = net.createServer((socket) => {
    connections += 1;
    socket.destroy();
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.2', resolve));
  try {
    const url = `http://127.0.0.2:${server.address().port}/`;
    const refused = await station.page('main', (u) => window.__KELVRA__.httpRequest({ url: u, method: 'GET', timeoutSeconds: 5 }), url);
    assert.equal(refused.ok, false, 'a URL outside the patterns is refused');
    const https = await station.page('main', () => window.__KELVRA__.httpRequest({ url: 'https://example.com/', method: 'GET', timeoutSeconds: 5 }));
    assert.equal(https.ok, false);
    assert.equal(connections, 0, 'no connection was made');
  } finally {
    server.close();
  }
});

env.test('the embedded MP3s play in the page', async () => {
  // Media elements cannot load from the app's own scheme: the page plays the bytes through a
  // blob URL or decodes them with Web Audio (this machine has no sound output to run a context).
  const viaElement = await station.pageValue('main', async (src, limitMs) => {
    const response = await fetch(src);
    const type = response.headers.get('content-type');
    const audio = new Audio(URL.createObjectURL(new Blob([await response.arrayBuffer()], { type })));
    audio.muted = true;
    await new Promise((resolve, reject) => {
      audio.onloadedmetadata = resolve;
      audio.onerror = () => reject(new Error(`media error ${audio.error && audio.error.code}`));
    });
    await audio.play();
    const start = performance.now();
    while (audio.currentTime === 0 && performance.now() - start < limitMs) await new Promise((r) => setTimeout(r, 50));
    audio.pause();
    return { type, duration: audio.duration, advanced: audio.currentTime > 0 };
  }, `/${SHORT_CLIP}`, scaled(5000));
  assert.equal(viaElement.type, 'audio/mpeg');
  assert.ok(viaElement.duration > 0, `duration ${viaElement.duration}`);
  assert.equal(viaElement.advanced, true, 'playback through a blob URL advances');

  const viaWebAudio = await station.pageValue('main', async (src) => {
    const bytes = await (await fetch(src)).arrayBuffer();
    const context = new AudioContext();
    const buffer = await context.decodeAudioData(bytes);
    return { size: bytes.byteLength, duration: buffer.duration, channels: buffer.numberOfChannels };
  }, `/${AUDIO_FILE}`);
  assert.equal(viaWebAudio.size, fs.statSync(path.join(webPublicDir, AUDIO_FILE)).size);
  assert.ok(viaWebAudio.duration > 0, `duration ${viaWebAudio.duration}`);
  assert.equal(viaWebAudio.channels, 2, 'the stereo clip decodes to two channels');
});

env.test('camera and microphone capture from a visible page (mock devices)', async () => {
  const devices = await station.pageValue('main', async () => (await navigator.mediaDevices.enumerateDevices()).map((d) => d.kind));
  assert.ok(devices.includes('videoinput') && devices.includes('audioinput'), `capture devices in the page: ${devices.join(', ') || 'none'}`);
  const tracks = await station.pageValue('main', async () => {
    const stream = await navigator.mediaDevices.getUserMedia({ video: true, audio: true });
    const kinds = stream.getTracks().map((track) => `${track.kind}:${track.readyState}`).sort();
    stream.getTracks().forEach((track) => track.stop());
    return kinds;
  });
  assert.deepEqual(tracks, ['audio:live', 'video:live']);
});

env.test('start_server: the audio server answers a byte range on 127.0.0.1:3031', async () => {
  const started = await station.invoke('main', 'start_server');
  assert.deepEqual(started, { ok: true, value: '{"data":true,"code":200,"resultMessage":"Server started successfully"}' });
  const file = fs.readFileSync(path.join(webPublicDir, AUDIO_FILE));
  const reply = await waitFor(
    () => fetch(`http://127.0.0.1:3031/${AUDIO_FILE}`, { headers: { Range: 'bytes=100-299' } }),
    { what: 'the audio server' },
  );
  assert.equal(reply.status, 206);
  assert.equal(reply.headers.get('content-range'), `bytes 100-299/${file.length}`);
  assert.equal(reply.headers.get('content-type'), 'audio/mpeg');
  assert.deepEqual(Buffer.from(await reply.arrayBuffer()), file.subarray(100, 300));

  const stopped = await station.invoke('main', 'stop_server');
  assert.deepEqual(stopped, { ok: true, value: '{"data":true,"code":200,"resultMessage":"Server stopped successfully"}' });
  await waitFor(() => fetch('http://127.0.0.1:3031/audio/').then(() => false, () => true), { what: 'the server to stop' });
});

env.test('the bridge serves the main frame only: a same-origin subframe posting to the handler is refused', async () => {
  const answers = await station.pageValue('main', async () => {
    const frame = document.createElement('iframe');
    document.body.appendChild(frame);
    const message = JSON.stringify({ kind: 'invoke', command: 'get_os_info', args: {} });
    try {
      const fromSubframe = await frame.contentWindow.webkit.messageHandlers.kelvra.postMessage(message);
      const fromTopScript = await window.webkit.messageHandlers.kelvra.postMessage(message);
      return [JSON.parse(fromSubframe), JSON.parse(fromTopScript)];
    } finally {
      frame.remove();
    }
  });
  for (const answer of answers) {
    assert.deepEqual(answer, { ok: false, error: "the bridge serves only the main frame of the app's pages" });
  }
  const throughTheBridge = await station.invoke('main', 'get_os_info');
  assert.equal(throughTheBridge.ok, true, throughTheBridge.error);
});
