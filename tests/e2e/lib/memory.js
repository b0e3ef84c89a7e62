// Proportional set size (PSS) of a process tree, from /proc/<pid>/smaps_rollup.
import fs from 'node:fs';
import { descendants, processName } from './processes.js';

function pssKiB(pid) {
  try {
    return Number(fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8').match(/^Pss:\s+(\d+) kB/m)[1]);
  } catch {
    return 0;
  }
}

/** { totalMiB, processes: [{ pid, name, mib }] } for `pid` and every descendant. */
export function treePss(pid) {
  const processes = [pid, ...descendants(pid)].map((p) => ({ pid: p, name: processName(p), mib: pssKiB(p) / 1024 }));
  return { totalMiB: processes.reduce((sum, p) => sum + p.mib, 0), processes };
}
