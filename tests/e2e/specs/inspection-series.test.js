// The main window runs the interactive tests in the inspection window: a series walks through
// its items and closes after the last, "继续检测" skips tested items, a card click re-tests one
// item, results reach the cards; every way the window goes unlocks keyboard and mouse.
import assert from 'node:assert/strict';
import { useEnvironment } from '../lib/fixture.js';
import { logLinesWith, saveWindowShot } from '../lib/inspection.js';
import { waitFor } from '../lib/processes.js';

const env = useEnvironment();
let station;
// The items the series runs here; every other interactive item is switched off first.
const SERIES = ['LaptopKeyboard', 'LaptopTouchPanel', 'LaptopTouchBar'];

const cards = () =>
  [...document.querySelectorAll('.kv-item-card')].map((n) => ({ code: n.dataset.code, result: n.dataset.result, open: n.dataset.open === 'true', testable: n.classList.contains('kv-item-card-testable') }));
const clickButton = (text) => {
  const button = [...document.querySelectorAll('button')].find((b) => b.textContent === text);
  if (!button) throw new Error(`no button ${text}`);
  button.click();
  return true;
};
const switchOff = (codes) => {
  for (const code of codes) document.querySelector(`.kv-item-card[data-code="${code}"] [role="switch"]`).click();
  return true;
};
const clickCard = (code) => {
  document.querySelector(`.kv-item-card[data-code="${code}"]`).click();
  return true;
};
const shownTest = () => {
  const title = document.querySelector('.kv-inspection-title');
  return title ? { title: title.textContent, path: location.pathname } : null;
};

async function resultsOf() {
  return Object.fromEntries((await station.pageValue('main', cards)).map((c) => [c.code, c.result]));
}

async function waitForTest(title) {
  return waitFor(async () => {
    if (!station.windows().some((w) => w.label === 'inspection')) return null;
    const shown = await station.pageValue('inspection', shownTest).catch(() => null);
    return shown && shown.title === title ? shown : null;
  }, { timeoutMs: 20000, what: `the test "${title}"` });
}

async function answer(text) {
  await station.pageValue('inspection', clickButton, text);
}

const inspectionGone = () => waitFor(() => !station.windows().some((w) => w.label === 'inspection'), { what: 'the inspection window closed' });
const unlockCount = () => ({ keyboard: logLinesWith(station, 'enable_keyboard: response success').length, mouse: logLinesWith(station, 'enable_mouse: response success').length });
async function expectUnlockedSince(before) {
  await waitFor(() => {
    const now = unlockCount();
    return now.keyboard > before.keyboard && now.mouse > before.mouse;
  }, { what: 'enable_keyboard and enable_mouse after the window went' });
}

env.test('a series walks its items in order, a fail does not stop it, and closes after the last', async () => {
  station = await env.startStation({ machine: 'intel-t2-mbp16' });
  const list = await waitFor(async () => {
    const now = await station.pageValue('main', cards).catch(() => []);
    return SERIES.every((code) => now.some((c) => c.code === code && c.testable)) ? now : null;
  }, { timeoutMs: 60000, what: 'the item cards' });
  const others = list.filter((c) => c.testable && !SERIES.includes(c.code)).map((c) => c.code);
  await station.pageValue('main', switchOff, others);
  const switchedOn = (codes) => codes.filter((code) => document.querySelector(`.kv-item-card[data-code="${code}"] [role="switch"]`).getAttribute('aria-checked') === 'true');
  await waitFor(async () => (await station.pageValue('main', switchedOn, others)).length === 0, { what: 'the other items switched off' });

  let unlocks = unlockCount();
  await station.pageValue('main', clickButton, '开始检测');
  assert.equal((await waitForTest('键盘检测 1/3')).path, '/inspection/keyboard');
  await saveWindowShot(station, 'inspection', 'series-keyboard-1-of-3');
  await answer('异常');
  assert.equal((await waitForTest('触控板检测 2/3')).path, '/inspection/touch-panel');
  await answer('异常');
  await waitForTest('Touch Bar检测 3/3');
  await answer('异常');
  await inspectionGone();
  await expectUnlockedSince(unlocks);
  const results = await resultsOf();
  assert.deepEqual(SERIES.map((code) => results[code]), ['2', '2', '2']);
  assert.ok(logLinesWith(station, 'onInspectionComplete -> isLatest close window').length > 0);
});

env.test('a card click re-tests that item alone and closes; Escape and the close button leave results alone', async () => {
  let unlocks = unlockCount();
  await station.pageValue('main', clickCard, 'LaptopTouchPanel');
  await waitForTest('触控板检测 2/3');
  await answer('异常');
  await inspectionGone();
  await expectUnlockedSince(unlocks);

  unlocks = unlockCount();
  await station.pageValue('main', clickCard, 'LaptopTouchBar');
  await waitForTest('Touch Bar检测 3/3');
  await station.pageValue('inspection', () => {
    setTimeout(() => window.dispatchEvent(new KeyboardEvent('keydown', { code: 'Escape', key: 'Escape', bubbles: true })), 0);
    return true;
  });
  await inspectionGone();
  await expectUnlockedSince(unlocks);

  unlocks = unlockCount();
  await station.pageValue('main', clickCard, 'LaptopKeyboard');
  await waitForTest('键盘检测 1/3');
  // Clicked after the call has answered: the window goes with the page that would answer.
  await station.pageValue('inspection', () => {
    setTimeout(() => document.querySelector('.kv-inspection-close').click(), 0);
    return true;
  });
  await inspectionGone();
  await expectUnlockedSince(unlocks);
  const results = await resultsOf();
  assert.deepEqual(SERIES.map((code) => results[code]), ['2', '2', '2'], 'closing sends no result');
});

env.test('"重新检测" starts over; a new series replaces an open window; "继续检测" skips tested items', async () => {
  let unlocks = unlockCount();
  await station.pageValue('main', clickButton, '重新检测');
  await waitForTest('键盘检测 1/3');
  const afterClear = await resultsOf();
  assert.deepEqual(SERIES.map((code) => afterClear[code]), ['0', '0', '0'], 'the results are emptied');
  await station.pageValue('inspection', () => {
    [...document.querySelectorAll('button')].find((b) => b.textContent === '正常').click();
    return true;
  });
  await waitForTest('触控板检测 2/3');
  // The inspection window covers the main window; the main page still takes a call.
  await station.pageValue('main', clickButton, '继续检测');
  await inspectionGone().catch(() => undefined);
  await expectUnlockedSince(unlocks);
  await waitForTest('触控板检测 2/3');
  const results = await resultsOf();
  assert.equal(results.LaptopKeyboard, '1');
  await answer('异常');
  await waitForTest('Touch Bar检测 3/3');
  unlocks = unlockCount();
  await answer('异常');
  await inspectionGone();
  await expectUnlockedSince(unlocks);
});

env.test('two clicks on a result button sent without waiting give one result', async () => {
  const received = () => logLinesWith(station, 'listen inspectionComplete -> ').length;
  const before = received();
  await station.pageValue('main', clickCard, 'LaptopKeyboard');
  await waitForTest('键盘检测 1/3');
  await station.pageValue('inspection', () => {
    const pass = [...document.querySelectorAll('button')].find((b) => b.textContent === '正常');
    pass.click();
    pass.click();
    return true;
  });
  await inspectionGone();
  // A later result shows that the main window has handled everything sent before it.
  await station.pageValue('main', clickCard, 'LaptopTouchBar');
  await waitForTest('Touch Bar检测 3/3');
  await answer('异常');
  await inspectionGone();
  await waitFor(() => received() > before + 1, { what: 'the Touch Bar result in the main window' });
  assert.equal(received() - before, 2, 'one result for the two clicks, one for the Touch Bar');
  const results = await resultsOf();
  assert.deepEqual([results.LaptopKeyboard, results.LaptopTouchBar], ['1', '2']);
});

env.test("the old inspection window's notice that comes after the new window was made leaves its start data alone", async () => {
  // The main page keeps the shell's notices of windows that went, with their ids.
  await station.pageValue('main', async () => {
    window.__e2eDestroyed = [];
    await window.__KELVRA__.listen('kelvra://window-destroyed', (e) => window.__e2eDestroyed.push(e.payload));
    return true;
  });
  await station.pageValue('main', clickCard, 'LaptopKeyboard');
  await waitForTest('键盘检测 1/3');
  await answer('正常');
  await inspectionGone();
  const old = await waitFor(
    () => station.pageValue('main', () => window.__e2eDestroyed.filter((p) => p.label === 'inspection').at(-1) ?? null),
    { what: "the old inspection window's notice in the main page" },
  );
  // The next window is opened and the old window's notice is delivered again and again until
  // the new window shows its test: some copies land while its start data waits for its ready.
  await station.pageValue(
    'main',
    (code, notice) => {
      document.querySelector(`.kv-item-card[data-code="${code}"]`).click();
      window.__e2eLateNotices = 0;
      const repeat = () => {
        if (window.__e2eStopNotices) return;
        window.__e2eLateNotices += 1;
        window.__KELVRA__.emitTo('main', 'kelvra://window-destroyed', notice).finally(() => setTimeout(repeat, 5));
      };
      window.__e2eStopNotices = false;
      repeat();
      return true;
    },
    'LaptopTouchBar',
    old,
  );
  try {
    await waitForTest('Touch Bar检测 3/3');
  } finally {
    await station.pageValue('main', () => (window.__e2eStopNotices = true));
  }
  assert.ok((await station.pageValue('main', () => window.__e2eLateNotices)) > 1, 'the late notices were sent');
  await answer('异常');
  await inspectionGone();
  assert.equal((await resultsOf()).LaptopTouchBar, '2');
});
