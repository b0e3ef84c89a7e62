/** The sample machines' recorded command replies (the back end's goldens), for tests. */
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import type { FakeBridge } from '../../../platform/fake';

export const MACHINES_DIR = resolve(__dirname, '../../../../../samples/machines');

/** The machines that have recorded replies. */
export function sampleMachineNames(): string[] {
  if (!existsSync(MACHINES_DIR)) return [];
  return readdirSync(MACHINES_DIR)
    .filter((name) => existsSync(join(MACHINES_DIR, name, 'expected')))
    .sort();
}

/** Command name to reply text. */
export function sampleMachineReplies(machine: string): Map<string, string> {
  const folder = join(MACHINES_DIR, machine, 'expected');
  const replies = new Map<string, string>();
  for (const file of readdirSync(folder).filter((name) => name.endsWith('.json')).sort()) {
    replies.set(file.replace(/\.json$/, ''), readFileSync(join(folder, file), 'utf8').trim());
  }
  return replies;
}

/** Answers every recorded command of the machine as the back end did. */
export function presentMachine(fake: FakeBridge, machine: string): FakeBridge {
  for (const [command, reply] of sampleMachineReplies(machine)) fake.onCommand(command, reply);
  return fake;
}
