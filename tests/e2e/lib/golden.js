// Golden replies on disk: samples/machines/<machine>/expected/<command>.json holds the exact
// reply text of <command> on <machine> (the file may end in one line feed).
import fs from 'node:fs';
import path from 'node:path';
import { machinesDir } from './paths.js';

export function withoutFinalLineFeed(text) {
  return text.endsWith('\n') ? text.slice(0, -1) : text;
}

/** [{ machine, cases: [{ command, expected }] }] for every machine that has golden replies. */
export function goldenMachines() {
  if (!fs.existsSync(machinesDir)) return [];
  return fs
    .readdirSync(machinesDir)
    .sort()
    .map((machine) => {
      const dir = path.join(machinesDir, machine, 'expected');
      if (!fs.existsSync(dir)) return null;
      const cases = fs
        .readdirSync(dir)
        .filter((f) => f.endsWith('.json'))
        .sort()
        .map((f) => ({ command: f.slice(0, -'.json'.length), expected: withoutFinalLineFeed(fs.readFileSync(path.join(dir, f), 'utf8')) }));
      return cases.length ? { machine, cases } : null;
    })
    .filter(Boolean);
}
