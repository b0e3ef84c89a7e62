// The main window on every sample machine, one station start per machine: start-up to the
// matched product (one, several → product dialog, none → matching error) with the information
// panel as the model's golden lines; the logo's three-click gesture; the Wi-Fi join reaching the
// machine's networksetup with the password hidden in the log; the feedback card with its
// screenshot; the software dialog's list, removal and refresh; no "undefined"-like text.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { useEnvironment } from '../lib/fixture.js';
import { mainGolden, renderedItemNames, renderedPanelLines } from '../lib/main-panel.js';
import { artifactsDir, machinesDir, modelCatalogueFile } from '../lib/paths.js';
import { scaled, waitFor } from '../lib/processes.js';
import { screenshotWindows } from '../lib/x11.js';

// The stand-in answers from the catalogue the panel goldens were made with.
const env = useEnvironment({ gateway: { catalogue: modelCatalogueFile } });
const MACHINES = ['intel-t2-mbp16', 'apple-silicon-mba', 'broken-machine', 'old-intel-mbp'];
const BAD_TEXTS = ['undefined', 'NaN', 'null', '[object Object]'];
const WIFI = { ssid: 'Inspection Bench 5G', password: 'pa ss"word$1' };
const BUNDLE = 'Sample Editor.app';
// Titles of the dialogs a test opens itself; any other one-shot dialog (tips, update) is closed.
const OWN_DIALOGS = ['请选择型号名称', '型号映射失败', '输入密码', '设置WIFI', '问题反馈', '软件管理'];

const shoot = (name) => screenshotWindows(env.screen.display, path.join(artifactsDir, 'main-window'), `${name}-`);

/** A stand-in system root with one removable application, and an osascript that runs the removal. */
function standInMac(dir) {
  const root = path.join(dir, 'root');
  const contents = path.join(root, 'Applications', BUNDLE, 'Contents');
  fs.mkdirSync(contents, { recursive: true });
  fs.writeFileSync(
    path.join(contents, 'Info.plist'),
    '<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n' +
      '\t<key>CFBundleName</key>\n\t<string>Sample Editor</string>\n' +
      '\t<key>CFBundleIdentifier</key>\n\t<string>com.vendor.sample-editor</string>\n</dict>\n</plist>\n',
  );
  const bin = path.join(dir, 'bin');
  fs.mkdirSync(bin);
  // The removal script's last argument is the bundle; only paths under the stand-in root go.
  fs.writeFileSync(
    path.join(bin, 'osascript'),
    `#!/bin/sh\nfor last; do :; done\ncase "$*" in *"rm -rf"*) case "$last" in "${root}"/*) rm -rf -- "$last";; esac;; esac\nexit 0\n`,
    { mode: 0o755 },
  );
  return { root, bin, bundle: path.join(root, 'Applications', BUNDLE) };
}

/** Page helpers, installed once per page: find by text, click, type into a field, dialog titles. */
function installHelpers() {
  const visible = (el) => !!el && el.getClientRects().length > 0;
  // A title's own text, without the buttons beside it (the software dialog's "刷新").
  const titleOf = (dialog) => {
    const title = dialog.querySelector('.kv-dialog-title')?.cloneNode(true);
    if (!title) return '';
    for (const button of title.querySelectorAll('button')) button.remove();
    return title.textContent;
  };
  const shown = () => [...document.querySelectorAll('.kv-dialog')].filter(visible);
  window.__e2e = {
    dialogs: () => shown().map(titleOf),
    dialog: (title) => shown().find((d) => titleOf(d) === title),
    byText: (text, scope = document) =>
      [...scope.querySelectorAll('button, label, span, div, a')].filter(visible).find((el) => el.children.length === 0 && el.textContent.trim() === text),
    typed: [],
    type: (el, value) => {
      const proto = el.tagName === 'TEXTAREA' ? HTMLTextAreaElement.prototype : HTMLInputElement.prototype;
      Object.getOwnPropertyDescriptor(proto, 'value').set.call(el, value);
      el.dispatchEvent(new Event('input', { bubbles: true }));
      window.__e2e.typed.push(el);
    },
    // The page's state updates of an input land after the task that made them, so a confirm in
    // the same task would read the old state. A field's state is in once React has rendered it:
    // the props React keeps on the element then carry the typed value. Waited for, with a bound.
    confirm: async (title) => {
      const props = (el) => el[Object.keys(el).find((key) => key.startsWith('__reactProps$'))] ?? {};
      const rendered = () => window.__e2e.typed.every((el) => !('value' in props(el)) || props(el).value === el.value);
      const until = performance.now() + 10000;
      while (!rendered()) {
        if (performance.now() > until) throw new Error(`the typed text never reached the page's state (${title})`);
        await new Promise((r) => setTimeout(r, 10));
      }
      window.__e2e.typed = [];
      window.__e2e.dialog(title).querySelector('.kv-dialog-footer button').click();
    },
    close: (title) => window.__e2e.dialog(title).querySelector('.kv-dialog-close').click(),
  };
}

// In the page: records in window.__e2ePasswordOpenings the page time of each opening of the
// password dialog from now on.
const watchPasswordDialog = () => {
  const openings = (window.__e2ePasswordOpenings = []);
  let open = window.__e2e.dialogs().includes('输入密码');
  window.__e2ePasswordWatch = new MutationObserver(() => {
    const now = window.__e2e.dialogs().includes('输入密码');
    if (now && !open) openings.push(performance.now());
    open = now;
  });
  window.__e2ePasswordWatch.observe(document.body, { subtree: true, childList: true, attributes: true });
  return true;
};

async function openDialogs(station) {
  return station.pageValue('main', () => window.__e2e.dialogs());
}

/**
 * Closes every open dialog that no test step opened (start-up tips, the update prompt, whose
 * confirm would open the download page in a browser).
 */
async function closeForeignDialogs(station) {
  await station.pageValue(
    'main',
    (own) => {
      for (const title of window.__e2e.dialogs()) if (!own.includes(title)) window.__e2e.close(title);
    },
    OWN_DIALOGS,
  );
}

async function waitForDialog(station, title) {
  return waitFor(async () => (await openDialogs(station)).includes(title), { timeoutMs: scaled(15000), what: `dialog ${title}` });
}

const panelLines = (station) => station.pageValue('main', renderedPanelLines);

async function simGet(what) {
  const reply = await fetch(`${env.gateway.baseUrl}/__sim/${what}`);
  return reply.json();
}

for (const machine of MACHINES) {
  const expected = mainGolden(machine);
  env.test(`${machine}: start-up, dialogs, software and rendered text`, async () => {
    let mac;
    const callLog = () => path.join(path.dirname(mac.root), 'tool-calls.log');
    const station = await env.startStation({
      machine,
      env: (dir) => {
        mac = standInMac(dir);
        return {
          PATH: `${mac.bin}:${path.join(machinesDir, machine, 'bin')}:${process.env.PATH}`,
          KELVRA_SYSTEM_ROOT: mac.root,
          KELVRA_TOOL_CALL_LOG: path.join(dir, 'tool-calls.log'),
        };
      },
    });
    await station.invoke('main', 'close_splashscreen');
    await station.pageValue('main', installHelpers);

    // Start-up to the matched product.
    if (expected.productMatching === 'several') {
      await waitForDialog(station, '请选择型号名称');
      await closeForeignDialogs(station);
      await shoot(`${machine}-product`);
      await station.pageValue(
        'main',
        (name) => {
          window.__e2e.byText(name, window.__e2e.dialog('请选择型号名称')).click();
          return window.__e2e.confirm('请选择型号名称');
        },
        expected.selectedProduct.productName,
      );
    } else if (expected.productMatching === 'none') {
      await waitForDialog(station, '型号映射失败');
      await shoot(`${machine}-matching-error`);
      await station.pageValue('main', () => window.__e2e.confirm('型号映射失败'));
    }
    const want = expected.lines;
    let shown;
    try {
      shown = await waitFor(
        async () => {
          await closeForeignDialogs(station);
          const lines = await panelLines(station);
          return JSON.stringify(lines) === JSON.stringify(want) ? lines : null;
        },
        { timeoutMs: scaled(30000), what: 'the information panel as the golden lines' },
      );
    } catch (e) {
      assert.deepEqual(await panelLines(station), want, e.message);
    }
    assert.deepEqual(shown, want);
    await waitFor(
      async () => {
        const names = await station.pageValue('main', renderedItemNames);
        return expected.itemNames.every((name) => names.includes(name));
      },
      { timeoutMs: scaled(15000), what: 'the item cards' },
    );
    await shoot(`${machine}-main`);

    // The logo: two quick clicks, a pause and one more do nothing; three quick clicks ask the
    // password. Each series starts with a click; `pauses` are the waits before the next clicks
    // (0: at once; a timer of a loaded machine fires late, never early, so a pause is at least
    // as long as asked). Returns when the series began, on the page's clock.
    const clicks = (pauses) =>
      station.pageValue('main', async (gaps) => {
        const logo = document.querySelector('[data-testid="logo-area"]');
        const began = performance.now();
        logo.click();
        for (const ms of gaps) {
          if (ms > 0) await new Promise((r) => setTimeout(r, ms));
          logo.click();
        }
        return began;
      }, pauses);
    await station.pageValue('main', watchPasswordDialog);
    await clicks([0, 700]);
    await station.pageValue('main', () => new Promise((r) => setTimeout(() => r(true), 700)));
    const quickSeriesBegan = await clicks([0, 0]);
    await waitForDialog(station, '输入密码');
    // The dialog opened once, after the quick series began: the first series opened nothing.
    const openings = await station.pageValue('main', () => {
      window.__e2ePasswordWatch.disconnect();
      return window.__e2ePasswordOpenings;
    });
    assert.equal(openings.length, 1, `the password dialog opened once: ${JSON.stringify(openings)}`);
    assert.ok(openings[0] >= quickSeriesBegan, 'two clicks, a pause and one click open nothing; three quick clicks do');
    await station.pageValue('main', () => window.__e2e.close('输入密码'));

    // Wi-Fi: the join reaches networksetup; the log shows the name but never the password.
    await station.pageValue('main', () => document.querySelector('button[aria-label="设置wifi"]').click());
    await waitForDialog(station, '设置WIFI');
    await station.pageValue(
      'main',
      ({ ssid, password }) => {
        const [name, secret] = window.__e2e.dialog('设置WIFI').querySelectorAll('input');
        window.__e2e.type(name, ssid);
        window.__e2e.type(secret, password);
        return window.__e2e.confirm('设置WIFI');
      },
      WIFI,
    );
    const joinCall = await waitFor(
      () => (fs.existsSync(callLog()) ? fs.readFileSync(callLog(), 'utf8').split('\n').find((l) => l.startsWith('networksetup -setairportnetwork ')) : null),
      { timeoutMs: scaled(15000), what: 'networksetup -setairportnetwork' },
    );
    assert.match(joinCall, /^networksetup -setairportnetwork en\d /);
    assert.ok(joinCall.includes('Inspection\\ Bench\\ 5G'), joinCall);
    const joinLog = await waitFor(() => station.logText().split('\n').find((l) => l.includes('-setairportnetwork')), {
      what: 'the join in the log',
    });
    assert.ok(joinLog.includes('******'), joinLog);
    assert.ok(!station.logText().includes(WIFI.password), 'the Wi-Fi password never reaches the log');

    // Feedback: a card with the screenshot's object reaches the chat-bot stand-in.
    const cardsBefore = (await simGet('cards')).length;
    await station.pageValue('main', () => document.querySelector('button[aria-label="问题反馈"]').click());
    await waitForDialog(station, '问题反馈');
    await station.pageValue('main', () => {
      window.__e2e.type(window.__e2e.dialog('问题反馈').querySelector('textarea'), '键盘背光不亮');
      return window.__e2e.confirm('问题反馈');
    });
    const card = await waitFor(async () => (await simGet('cards')).slice(cardsBefore)[0], { timeoutMs: scaled(20000), what: 'the feedback card' });
    const cardText = JSON.stringify(card);
    assert.ok(cardText.includes('键盘背光不亮'), cardText.slice(0, 500));
    // The upload runs in the background and may end after the card: its object is waited for.
    // The card's link ends in the object key's unique folder and file name.
    const keyTail = (key) => key.split('/').slice(-2).join('/');
    const screenshot = await waitFor(
      async () => (await simGet('objects')).find((o) => o.key.endsWith('.png') && cardText.includes(keyTail(o.key))),
      { timeoutMs: scaled(20000), what: 'the screenshot object named by the card' },
    );
    assert.ok(screenshot.size > 0, JSON.stringify(screenshot));

    // Software: listed, removed (the bundle leaves the folder), listed again after a refresh.
    await station.pageValue('main', () => window.__e2e.byText('软件管理').click());
    await waitForDialog(station, '软件管理');
    const rowPaths = () => station.pageValue('main', () => [...document.querySelectorAll('.kv-software-row')].map((r) => r.dataset.path));
    await waitFor(async () => (await rowPaths()).includes(mac.bundle), { timeoutMs: scaled(15000), what: 'the bundle listed' });
    await shoot(`${machine}-software`);
    await station.pageValue('main', (bundle) => document.querySelector(`.kv-software-row[data-path="${bundle}"] .kv-software-uninstall`).click(), mac.bundle);
    await waitFor(() => !fs.existsSync(mac.bundle), { timeoutMs: scaled(15000), what: 'the bundle removed from the folder' });
    await station.pageValue('main', () => document.querySelector('.kv-software-refresh').click());
    await waitFor(async () => !(await rowPaths()).includes(mac.bundle), { timeoutMs: scaled(15000), what: 'the list without the bundle' });
    await station.pageValue('main', () => window.__e2e.close('软件管理'));

    // Every window's rendered text is free of values that leaked through as words.
    const labels = station.windows().map((w) => w.label);
    for (const label of labels) {
      const text = await station.pageValue(label, () => document.body.innerText);
      for (const bad of BAD_TEXTS) assert.ok(!new RegExp(`(^|[^A-Za-z])${bad.replace(/[[\]]/g, '\\$&')}($|[^A-Za-z])`).test(text), `${label} shows "${bad}": ${text}`);
    }
    await env.stopStation(station);
  });
}

