// The camera test with WebKit's mock camera, and the old-system notices of the camera and
// microphone tests on the OS X 10.11 sample machine when capture is refused.
import assert from 'node:assert/strict';
import { useEnvironment } from '../lib/fixture.js';
import { openTestPage, sendStart } from '../lib/media-pages.js';
import { saveScreenshot } from '../lib/pixels.js';
import { settledValue, waitFor } from '../lib/processes.js';

const env = useEnvironment();
const SHOTS = 'media-camera';
const CAMERA_PAGE = { url: '/inspection/camera', code: 'LaptopCamera', title: '摄像头检测 1/2' };

const videoState = () => {
  const video = document.querySelector('video.kv-camera-view');
  return video ? { width: video.videoWidth, time: video.currentTime, box: video.getBoundingClientRect().toJSON() } : null;
};
const buttons = () => [...document.querySelectorAll('.kv-inspection-footer button')].map((b) => b.textContent);
const alertText = () => document.querySelector('[role="alert"]')?.textContent ?? null;

env.test('the camera view shows the mock camera and stops it when the page is left', async () => {
  const station = await env.startStation({ machine: 'intel-t2-mbp16' });
  await openTestPage(station, CAMERA_PAGE);
  const first = await waitFor(async () => {
    const state = await station.pageValue('inspection', videoState);
    return state && state.width > 0 ? state : null;
  }, { timeoutMs: 15000, what: 'camera frames' });
  const later = await waitFor(async () => {
    const state = await station.pageValue('inspection', videoState);
    return state.time > first.time ? state : null;
  }, { what: `the frames to advance from ${first.time} s` });
  const { innerWidth, innerHeight } = await station.pageValue('inspection', () => ({ innerWidth, innerHeight }));
  assert.ok(Math.abs(later.box.left - innerWidth * 0.2) < 2 && Math.abs(later.box.width - innerWidth * 0.6) < 2, 'the view covers 60 % from 20 %');
  assert.ok(Math.abs(later.box.top - innerHeight * 0.2) < 2 && Math.abs(later.box.height - innerHeight * 0.6) < 2);
  assert.deepEqual(await station.pageValue('inspection', buttons), ['正常', '异常']);
  assert.equal(await station.pageValue('inspection', alertText), null);
  await saveScreenshot(station, SHOTS, 'camera-live');

  await station.pageValue('inspection', () => {
    window.__e2eCameraStream = document.querySelector('video.kv-camera-view').srcObject;
    return window.__e2eCameraStream.getVideoTracks().map((t) => t.readyState);
  });
  await sendStart(station, { url: '/inspection/usb-interface', code: 'LaptopUsbInterface', title: 'USB检测 2/2' });
  await waitFor(
    () => station.pageValue('inspection', () => window.__e2eCameraStream.getVideoTracks().every((t) => t.readyState === 'ended')),
    { what: 'the camera tracks to end' },
  );
});

env.test('on OS X 10.11 with capture refused, camera and microphone tests show the old-system notices', async () => {
  const station = await env.startStation({ machine: 'old-intel-mbp' });
  // Refused on the prototype: a property set on `navigator.mediaDevices` itself lives on a
  // script wrapper that WebKit may collect and make afresh, and the later page then sees the
  // real, granting getUserMedia.
  const refuseCapture = (s) =>
    s.pageValue('inspection', () => {
      MediaDevices.prototype.getUserMedia = () => Promise.reject(new DOMException('refused', 'NotAllowedError'));
      return true;
    });
  await openTestPage(station, { ...CAMERA_PAGE, beforeStart: refuseCapture });
  const cameraNotice = await waitFor(() => station.pageValue('inspection', alertText), { what: 'the camera notice' });
  assert.match(cameraNotice, /^当前操作系统为 Mac 10\.11[.\d]* , 软件暂不支持摄像头检测，请人工检测摄像头并取证$/);
  assert.deepEqual(await station.pageValue('inspection', buttons), ['异常']);
  await saveScreenshot(station, SHOTS, 'camera-old-system');

  await sendStart(station, { url: '/inspection/loud-speaker', code: 'LaptopLoudSpeaker', title: '扬声器与麦克风检测 2/2' });
  const micNotice = await waitFor(async () => {
    const text = await station.pageValue('inspection', alertText);
    return text && text.includes('麦克风') ? text : null;
  }, { what: 'the microphone notice' });
  assert.match(micNotice, /^当前操作系统为 Mac 10\.11[.\d]* , 软件暂不支持 麦克风 检测，请人工检测 扬声器 与 麦克风 并取证$/);
  assert.deepEqual(await station.pageValue('inspection', buttons), ['扬声器正常', '扬声器异常']);
  await saveScreenshot(station, SHOTS, 'speaker-old-system');
  // "扬声器正常" moves through the steps behind the notice; only "扬声器异常" ends the speaker part.
  await (await station.driver.findElement({ xpath: "//button[text()='扬声器正常']" })).click();
  const after = await settledValue(() => station.pageValue('inspection', buttons), (shown) => shown.join() === '扬声器异常');
  assert.deepEqual(after, ['扬声器异常']);
});
