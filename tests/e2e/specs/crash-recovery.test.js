// A web process that crashes does not leave its windows blank: the shell loads their pages
// again and they reach the back end as before.
import assert from 'node:assert/strict';
import { useEnvironment } from '../lib/fixture.js';
import { descendants, processName, waitFor } from '../lib/processes.js';

const env = useEnvironment();

const count = (text, pattern) => (text.match(pattern) || []).length;

env.test('after its web process crashes, the main page loads again and reaches the back end', async () => {
  const station = await env.startStation();
  // After the hand-over only main's page runs in the shared web process.
  await waitFor(() => /close_splashscreen: success/.test(station.logText()), { what: 'the splash hand-over' });
  const starts = count(station.logText(), /App Init -> /g);
  const webProcesses = descendants(station.pid).filter((pid) => processName(pid) === 'WebKitWebProces');
  assert.ok(webProcesses.length >= 1, 'the station runs a web process');
  for (const pid of webProcesses) process.kill(pid, 'SIGKILL');

  await waitFor(() => count(station.logText(), /App Init -> /g) > starts, { timeoutMs: 20000, what: 'the main page to start again' });
  const log = station.logText();
  assert.match(log, /ERROR app::shell::window\] - web process of window main ended/);
  assert.match(log, /WARN  app::shell::window\] - reloading window main after its web process ended/);
  // The page's start-up line came through the bridge, so the reloaded page reaches the back
  // end (WebDriver's session does not survive the crash, so it cannot be asked directly).
  assert.match(log.slice(log.lastIndexOf('reloading window main')), /App Init -> \{"env":/);
  assert.deepEqual(station.windows().map((w) => [w.label, w.viewable]), [['main', true]]);
});
