// Test page set of the window shell. Every window loads this script (the routes fall back
// to index.html). Without a plan file the main window behaves like the front end at start:
// one log line, then close_splashscreen after 1000 ms. With smoke/plan.json in the resource
// folder it runs the shell's smoke scenario and records what it saw in smoke/result.json.
const K = window.__KELVRA__;
const label = K.windows.currentLabel;
const log = (text) => K.invoke('set_log', { logType: 'info', context: `test-pages ${label}: ${text}` });
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const outcome = (promise) => promise.then((value) => ({ ok: true, value }), (error) => ({ ok: false, error: String(error) }));

log(`script running at ${location.pathname}`);

async function mainNormal() {
  await sleep(1000);
  await K.invoke('close_splashscreen');
}

async function fetchInfo(path) {
  const response = await fetch(path);
  return { status: response.status, type: response.headers.get('content-type'), size: (await response.arrayBuffer()).byteLength };
}

async function mainSmoke(plan) {
  const seen = [];
  await K.listen('ping', (e) => seen.push({ event: e.event, payload: e.payload, from: e.windowLabel }));
  await K.listen('pong', (e) => seen.push({ event: e.event, payload: e.payload, from: e.windowLabel }));
  await K.listen('inspectionComplete', (e) => seen.push({ event: e.event, payload: e.payload, from: e.windowLabel }));
  const destroyed = [];
  await K.windows.onDestroyed((l) => destroyed.push(l));
  const childReady = new Promise((resolve) => K.listen('childReady', (e) => resolve(e.payload)));

  const violations = [];
  document.addEventListener('securitypolicyviolation', (e) => violations.push({ uri: e.blockedURI, directive: e.violatedDirective }));
  const r = { label, hiddenAtStart: document.visibilityState };
  r.facts = { appName: await K.facts.appName(), appVersion: await K.facts.appVersion(), osType: await K.facts.osType(), osVersion: await K.facts.osVersion() };
  // The test script checks the windows right after start, then lets the scenario go on.
  await K.files.writeText('smoke/started.json', JSON.stringify({ visibility: document.visibilityState }));
  while (!(await K.files.exists('smoke/go'))) await sleep(50);
  r.splashBefore = await K.windows.exists('splashscreen');
  r.setLog = await outcome(K.invoke('set_log', { logType: 'warn', context: 'smoke warn line' }));
  r.close1 = await outcome(K.invoke('close_splashscreen'));
  r.close2 = await outcome(K.invoke('close_splashscreen'));
  await sleep(300);
  r.splashAfter = await K.windows.exists('splashscreen');

  r.unknown = await outcome(K.invoke('get_usb_info'));
  r.wrongCase = await outcome(K.invoke('Close_Splashscreen'));
  r.badArgs = await outcome(K.invoke('set_log', { logType: 'info' }));
  r.hugeMessage = await outcome(K.invoke('set_log', { logType: 'info', context: 'x'.repeat(33 * 1024 * 1024) }));

  r.write = await outcome(K.files.writeText('smoke/out/text.txt', '中文 text', { ownerOnly: true }).catch(async (e) => {
    await K.files.mkdir('smoke/out', { recursive: true });
    return K.files.writeText('smoke/out/text.txt', '中文 text', { ownerOnly: true });
  }));
  r.read = await outcome(K.files.readText('smoke/out/text.txt'));
  await K.files.writeBytes('smoke/out/bytes.bin', new Uint8Array([0, 1, 2, 250, 255]));
  r.bytes = Array.from(await K.files.readBytes('smoke/out/bytes.bin'));
  // Bytes travel as a request body: only the view's own bytes, several megabytes at once.
  const pattern = new Uint8Array(3 * 1024 * 1024 + 9).map((_, i) => (i * 31) & 255);
  r.viewWrite = await outcome(K.files.writeBytes('smoke/out/view.bin', pattern.subarray(5, 5 + 3 * 1024 * 1024)));
  // A page script without the bridge's frame token cannot post bytes itself.
  const forged = JSON.stringify({ kind: 'file', op: 'writeBytes', path: 'smoke/out/forged.bin' });
  r.forgedBytes = JSON.parse(await (await fetch('/__kelvra/bytes', {
    method: 'POST', body: new Uint8Array([1, 2]), headers: { 'X-Kelvra-Frame': 'guess', 'X-Kelvra-Message': encodeURIComponent(forged) },
  })).text());
  r.escapeDots = await outcome(K.files.readText('../outside.txt'));
  r.escapeAbsolute = await outcome(K.files.writeText('/tmp/kelvra-smoke-outside.txt', 'no'));
  r.escapeLink = await outcome(K.files.readText('smoke/link-out/secret.txt'));
  r.removed = await outcome(K.files.remove('smoke/out/bytes.bin'));
  r.existsAfterRemove = await K.files.exists('smoke/out/bytes.bin');
  r.appData = await outcome(K.files.writeText('smoke-app-data.txt', 'user data', { base: 'appData' }));

  r.httpAllowed = await outcome(K.httpRequest({ url: `http://127.0.0.1:${plan.httpPort}/echo`, method: 'POST',
    headers: { 'X-Test': 'yes' }, query: { a: '1 2' }, body: '{"k":"v"}', timeoutSeconds: 5 }));
  r.httpRefused = await outcome(K.httpRequest({ url: `http://evil.example/`, timeoutSeconds: 5 }));
  r.httpUserInfo = await outcome(K.httpRequest({ url: `http://127.0.0.1:${plan.httpPort}@evil.example/`, timeoutSeconds: 5 }));
  // An answer later than WebKit's 10 s without script messages (nothing else is posted meanwhile).
  const lateStart = Date.now();
  r.httpLate = await outcome(K.httpRequest({ url: `http://127.0.0.1:${plan.httpPort}/late`, query: { s: '13' }, timeoutSeconds: 30 }));
  r.httpLateMs = Date.now() - lateStart;
  r.afterLate = await outcome(K.files.readText('smoke/out/text.txt'));
  r.fetchOutside = await outcome(fetch(`http://127.0.0.2:${plan.httpPort}/`).then((x) => x.status));
  r.openFile = await outcome(K.openUrl('file:///etc/passwd'));
  r.violations = violations;

  r.audio = await fetchInfo('/audio/m_stereo.mp3');
  r.splashPage = await fetchInfo('/splashscreen.html');
  r.route = await fetchInfo('/inspection/keyboard');
  r.missing = await fetchInfo('/missing.js');
  r.dotdot = await fetchInfo('/audio/%2e%2e/index.html');

  const options = { url: '/inspection/keyboard', decorations: false, alwaysOnTop: true, fullscreen: true, focus: true, resizable: false };
  r.create = await outcome(K.windows.createWindow('inspection', options));
  r.createAgain = await outcome(K.windows.createWindow('inspection', options));
  r.createOutside = await outcome(K.windows.createWindow('elsewhere', { url: 'https://evil.example/' }));
  r.child = await Promise.race([childReady, sleep(15000).then(() => null)]);
  await K.emit('ping', { n: 1 });
  await K.emitTo('inspection', 'inspectionStart', { title: '键盘检测 1/1', url: '/inspection/keyboard', code: 'LaptopKeyboard' });
  r.emitToMissing = await outcome(K.emitTo('nowhere', 'x', {}));
  for (let i = 0; i < 50 && seen.length < 3; i++) await sleep(100);
  r.seen = seen;
  r.visibleAfterClose = document.visibilityState;
  r.mainSize = [window.innerWidth, window.innerHeight];
  await K.files.writeText('smoke/result.json', JSON.stringify(r, null, 1));

  // The test script checks the windows on screen, then lets the page finish.
  while (!(await K.files.exists('smoke/quit'))) await sleep(100);
  await K.windows.close('inspection');
  for (let i = 0; i < 50 && !destroyed.includes('inspection'); i++) await sleep(100);
  await K.files.writeText('smoke/destroyed.json', JSON.stringify(destroyed));
  await K.windows.close();
}

async function inspectionSmoke() {
  await K.listen('ping', (e) => K.emit('pong', { label, got: e.payload }));
  await K.listen('inspectionStart', (e) =>
    K.emit('inspectionComplete', [{ code: e.payload.code, result: '1', from: e.windowLabel }]));
  await sleep(200);
  await K.emit('childReady', { label, path: location.pathname, size: [window.innerWidth, window.innerHeight],
    screen: [screen.width, screen.height] });
}

(async () => {
  if (label === 'main') {
    const smoke = await K.files.exists('smoke/plan.json');
    if (!smoke) return mainNormal();
    return mainSmoke(JSON.parse(await K.files.readText('smoke/plan.json')));
  }
  if (label === 'inspection') return inspectionSmoke();
})().catch((e) => log(`failed: ${e}`));
