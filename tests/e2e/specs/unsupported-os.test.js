// Without the OS overrides the shell reports Linux, and the main page shows only its
// unsupported-system text.
import assert from 'node:assert/strict';
import { useEnvironment } from '../lib/fixture.js';
import { waitFor } from '../lib/processes.js';

const env = useEnvironment();

env.test('on Linux the main window shows "暂不支持当前操作系统" and nothing else', async () => {
  const station = await env.startStation({ presentMac: false });
  await station.invoke('main', 'close_splashscreen');
  assert.equal(await station.pageValue('main', () => window.__KELVRA__.facts.osType()), 'Linux');
  const text = await waitFor(async () => {
    const t = await station.pageValue('main', () => document.body.innerText.trim());
    return t ? t : null;
  }, { what: 'the main page to render' });
  assert.equal(text, '暂不支持当前操作系统');
});
