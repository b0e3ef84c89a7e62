// Screenshots of the input test pages at one screen size, with a check that the page's content
// stays inside the window and above the result buttons.
import assert from 'node:assert/strict';
import { openTestPage, saveWindowShot } from './inspection.js';

const PAGES = [
  { title: '键盘检测 1/4', url: '/inspection/keyboard', code: 'LaptopKeyboard' },
  { title: '触控板检测 2/4', url: '/inspection/touch-panel', code: 'LaptopTouchPanel' },
  { title: '触控屏检测 3/4', url: '/inspection/touch-screen', code: 'LaptopTouchScreen' },
  { title: 'Touch Bar检测 4/4', url: '/inspection/touch-bar', code: 'LaptopTouchBar' },
];

const layoutBoxes = () => {
  // A zoomed element reports its box in its own zoomed units: scaled back to the window's.
  const box = (selector) => {
    const node = document.querySelector(selector);
    if (!node) return null;
    const zoom = Number(getComputedStyle(node).zoom) || 1;
    const r = node.getBoundingClientRect();
    return { left: r.left * zoom, right: r.right * zoom, top: r.top * zoom, bottom: r.bottom * zoom };
  };
  return { content: box('.kv-inspection-content'), title: box('.kv-inspection-title'), footer: box('.kv-inspection-footer button'), width: innerWidth, height: innerHeight };
};

export function registerLookTests(env, size) {
  for (const page of PAGES) {
    env.test(`${page.url} at ${size.width}x${size.height}: inside the window, above the buttons`, async () => {
      env.station ??= await env.startStation({ machine: 'apple-silicon-mba' });
      await env.station.invoke('main', 'close_splashscreen');
      await openTestPage(env.station, page);
      await new Promise((r) => setTimeout(r, 500));
      await saveWindowShot(env.station, 'inspection', `looks-${size.width}x${size.height}-${page.url.split('/').pop()}`);
      const { content, title, footer, width, height } = await env.station.pageValue('inspection', layoutBoxes);
      assert.equal(width, size.width);
      assert.equal(height, size.height);
      if (content) {
        assert.ok(content.left >= 0 && content.right <= width + 1, `content within the width: ${JSON.stringify(content)}`);
        assert.ok(content.bottom <= footer.top + 1, `content (bottom ${content.bottom}) above the buttons (top ${footer.top})`);
        assert.ok(content.top >= title.bottom, `content (top ${content.top}) below the title (bottom ${title.bottom})`);
      }
    });
  }
}
