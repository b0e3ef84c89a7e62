// Proportional set size (PSS) and processor time of a process tree, from /proc.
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

const TICKS_PER_SECOND = 100;

/** utime + stime + cutime + cstime of a process in seconds (0 when it is gone). */
function cpuSeconds(pid) {
  try {
    const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    // Fields 14-17 of stat (utime, stime, cutime, cstime), counted from the state (field 3).
    return fields.slice(11, 15).reduce((sum, ticks) => sum + Number(ticks), 0) / TICKS_PER_SECOND;
  } catch {
    return 0;
  }
}

/**
 * The processor time of `pid` and every live descendant, in seconds, with the time of every
 * ended process that its parent has waited for (its cutime/cstime): the machine time the
 * tree has used so far.
 */
export function treeCpuSeconds(pid) {
  return [pid, ...descendants(pid)].reduce((sum, p) => sum + cpuSeconds(p), 0);
}
