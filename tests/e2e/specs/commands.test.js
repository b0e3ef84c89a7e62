// Every command with a golden reply, invoked from the main page of a station on each sample
// machine, answers exactly the golden text.
import assert from 'node:assert/strict';
import { useEnvironment } from '../lib/fixture.js';
import { goldenMachines } from '../lib/golden.js';

const env = useEnvironment();
const machines = goldenMachines();

env.test('every sample machine has golden replies to compare against', () => {
  assert.ok(machines.length > 0, 'no samples/machines/*/expected/*.json found');
});

for (const { machine, cases } of machines) {
  env.test(`${machine}: each command from the main page answers its golden reply`, async () => {
    const station = await env.startStation({ machine });
    try {
      // One after the other, as the replies must not depend on each other.
      const mismatches = [];
      for (const { command, expected } of cases) {
        const reply = await station.invoke('main', command);
        if (!reply.ok) mismatches.push(`${command}: rejected: ${reply.error}`);
        else if (reply.value !== expected) mismatches.push(`${command}:\n  got      ${reply.value}\n  expected ${expected}`);
      }
      assert.deepEqual(mismatches, [], `${machine}: replies differ from the golden files`);
    } finally {
      await env.stopStation(station);
    }
  });
}
