/**
 * Whether `current` is at least `target`: dotted parts compared as numbers (a part that is
 * not a number counts 0, a missing part counts 0).
 */
export function checkVersionLatest(current: string, target: string): boolean {
  const parts = (version: string) => version.split('.').map((part) => (/^\s*\d+\s*$/.test(part) ? Number(part) : 0));
  const a = parts(current);
  const b = parts(target);
  for (let i = 0; i < Math.max(a.length, b.length); i += 1) {
    const x = a[i] ?? 0;
    const y = b[i] ?? 0;
    if (x !== y) return x > y;
  }
  return true;
}
