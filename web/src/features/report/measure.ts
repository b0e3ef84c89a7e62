/**
 * Records how long a step took as a performance measure (`performance.getEntriesByName`), so
 * the benchmarks can tell the share of each step without log lines.
 */
export async function measured<T>(name: string, work: () => Promise<T>): Promise<T> {
  const start = performance.now();
  try {
    return await work();
  } finally {
    performance.measure(name, { start, end: performance.now() });
  }
}

export const REPORT_MEASURES = {
  snapshot: 'report:snapshot',
  submission: 'report:submission',
} as const;
