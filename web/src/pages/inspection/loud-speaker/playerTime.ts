/** Time rules of the sound player. */

/** The total length: the sound's duration, or the record time when the duration is unbounded or unknown. */
export function playerTotal(duration: number, recordSeconds: number): number {
  return Number.isFinite(duration) && duration > 0 ? duration : recordSeconds;
}

/** Progress in [0, 1]; 0 without a total. */
export function playerProgress(current: number, total: number): number {
  if (!(total > 0) || !Number.isFinite(current) || current <= 0) return 0;
  return Math.min(1, current / total);
}

/** Seconds rounded up, shown as minutes (at least two digits) ":" seconds (two digits); none is "00:00". */
export function formatPlayerTime(seconds: number | undefined): string {
  if (seconds === undefined || !Number.isFinite(seconds) || seconds <= 0) return '00:00';
  const whole = Math.ceil(seconds);
  const minutes = Math.floor(whole / 60);
  return `${String(minutes).padStart(2, '0')}:${String(whole % 60).padStart(2, '0')}`;
}
