// The speaker and USB port pages on the smallest supported screen, 1030 x 600: their framed
// area stays inside the window, below the title and above the result buttons.
import assert from 'node:assert/strict';
import { useEnvironment } from '../lib/fixture.js';
import { openTestPage, sendStart } from '../lib/media-pages.js';
import { saveScreenshot } from '../lib/pixels.js';
import { waitFor } from '../lib/processes.js';

const SIZE = { width: 1030, height: 600 };
const env = useEnvironment({ screen: SIZE });
const SHOTS = 'media-looks';

const PAGES = [
  { url: '/inspection/loud-speaker', code: 'LaptopLoudSpeaker', title: '扬声器与麦克风检测 1/2', ready: '.kv-speaker-page[data-step="1"] .kv-sound-player' },
  { url: '/inspection/usb-interface', code: 'LaptopUsbInterface', title: 'USB检测 2/2', ready: '.kv-usb-ports' },
];

/** Window boxes of the framed area, the title and the first result button (zoom undone). */
const layoutBoxes = () => {
  const box = (selector) => {
    const node = document.querySelector(selector);
    if (!node) return null;
    let zoom = 1;
    for (let n = node; n; n = n.parentElement) zoom *= Number(getComputedStyle(n).zoom) || 1;
    const r = node.getBoundingClientRect();
    return { left: r.left * zoom, right: r.right * zoom, top: r.top * zoom, bottom: r.bottom * zoom };
  };
  return { panel: box('.kv-test-panel'), title: box('.kv-inspection-title'), footer: box('.kv-inspection-footer button'), width: innerWidth, height: innerHeight };
};

env.test(`the speaker and USB pages at ${SIZE.width}x${SIZE.height}: the area inside the window, above the buttons`, async () => {
  const station = await env.startStation({ machine: 'intel-t2-mbp16' });
  for (const [index, page] of PAGES.entries()) {
    if (index === 0) await openTestPage(station, page);
    else await sendStart(station, page);
    await waitFor(() => station.pageValue('inspection', (s) => document.querySelector(s) !== null, page.ready), { what: `${page.url} shown` });
    await saveScreenshot(station, SHOTS, `${SIZE.width}x${SIZE.height}-${page.url.split('/').pop()}`);
    const { panel, title, footer, width, height } = await station.pageValue('inspection', layoutBoxes);
    assert.deepEqual([width, height], [SIZE.width, SIZE.height]);
    assert.ok(panel.left >= 0 && panel.right <= width, `${page.url}: the area within the width: ${JSON.stringify(panel)}`);
    assert.ok(panel.top >= title.bottom, `${page.url}: the area (top ${panel.top}) below the title (bottom ${title.bottom})`);
    assert.ok(panel.bottom <= footer.top, `${page.url}: the area (bottom ${panel.bottom}) above the buttons (top ${footer.top})`);
  }
});
