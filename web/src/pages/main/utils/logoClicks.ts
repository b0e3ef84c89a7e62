/** Clicks on the logo that open the environment dialog, each within this time of the one before. */
export const LOGO_CLICKS_NEEDED = 3;
export const LOGO_CLICK_GAP_MS = 500;

export interface ClickSeries {
  count: number;
  lastAt: number;
}

export const NO_CLICKS: ClickSeries = { count: 0, lastAt: 0 };

/** The series after a click at `now`: a click slower than the gap starts again at one. */
export function nextClickSeries(series: ClickSeries, now: number): ClickSeries {
  const inTime = series.count > 0 && now - series.lastAt <= LOGO_CLICK_GAP_MS;
  return { count: inTime ? series.count + 1 : 1, lastAt: now };
}
