// Screenshots of the input test pages at one screen size, with a check of each page's layout:
// its content stays inside the window, below the title and above the result buttons; the
// touch-screen grid, the one page drawn under the title and buttons, fills the window.
import assert from 'node:assert/strict';
import { openTestPage, saveWindowShot } from './inspection.js';
import { waitFor } from './processes.js';

const BELOW_TITLE_ABOVE_BUTTONS = 'between title and buttons';
const FILLS_WINDOW = 'fills the window';

const PAGES = [
  { title: '键盘检测 1/4', url: '/inspection/keyboard', code: 'LaptopKeyboard', content: '.kv-inspection-content', layout: BELOW_TITLE_ABOVE_BUTTONS },
  { title: '触控板检测 2/4', url: '/inspection/touch-panel', code: 'LaptopTouchPanel', content: '.kv-inspection-content', layout: BELOW_TITLE_ABOVE_BUTTONS },
  { title: '触控屏检测 3/4', url: '/inspection/touch-screen', code: 'LaptopTouchScreen', content: '.kv-touch-grid', layout: FILLS_WINDOW },
  { title: 'Touch Bar检测 4/4', url: '/inspection/touch-bar', code: 'LaptopTouchBar', content: '.kv-inspection-content', layout: BELOW_TITLE_ABOVE_BUTTONS },
];

const layoutBoxes = (contentSelector) => {
  // A zoomed element reports its box in its own zoomed units: scaled back to the window's.
  const box = (selector) => {
    const node = document.querySelector(selector);
    if (!node) return null;
    const zoom = Number(getComputedStyle(node).zoom) || 1;
    const r = node.getBoundingClientRect();
    return { left: r.left * zoom, right: r.right * zoom, top: r.top * zoom, bottom: r.bottom * zoom };
  };
  return { content: box(contentSelector), title: box('.kv-inspection-title'), footer: box('.kv-inspection-footer button'), width: innerWidth, height: innerHeight };
};

/** The page's boxes once all three are there and two reads in a row agree; a missing one fails. */
async function settledBoxes(station, page) {
  let previous = '';
  let last = null;
  try {
    return await waitFor(
      async () => {
        last = await station.pageValue('inspection', layoutBoxes, page.content);
        const text = JSON.stringify(last);
        const steady = last.content && last.title && last.footer && text === previous;
        previous = text;
        return steady ? last : null;
      },
      { intervalMs: 200, what: `${page.url} laid out (${page.content}, the title and the buttons; two reads alike)` },
    );
  } catch (e) {
    throw new Error(`${e.message}; last read: ${JSON.stringify(last)}`);
  }
}

export function registerLookTests(env, size) {
  for (const page of PAGES) {
    env.test(`${page.url} at ${size.width}x${size.height}: ${page.layout}`, async () => {
      env.station ??= await env.startStation({ machine: 'apple-silicon-mba' });
      await env.station.invoke('main', 'close_splashscreen');
      await openTestPage(env.station, page);
      const { content, title, footer, width, height } = await settledBoxes(env.station, page);
      await saveWindowShot(env.station, 'inspection', `looks-${size.width}x${size.height}-${page.url.split('/').pop()}`);
      assert.equal(width, size.width);
      assert.equal(height, size.height);
      const shown = JSON.stringify(content);
      if (page.layout === FILLS_WINDOW) {
        assert.ok(content.left <= 0 && content.top <= 0, `content from the top left corner: ${shown}`);
        assert.ok(content.right >= width - 1 && content.bottom >= height - 1, `content to the bottom right corner: ${shown}`);
        return;
      }
      assert.ok(content.left >= 0 && content.right <= width + 1, `content within the width: ${shown}`);
      assert.ok(content.bottom <= footer.top + 1, `content (bottom ${content.bottom}) above the buttons (top ${footer.top})`);
      assert.ok(content.top >= title.bottom, `content (top ${content.top}) below the title (bottom ${title.bottom})`);
    });
  }
}
