import { useCallback, useRef } from 'react';
import { LOGO_CLICKS_NEEDED, NO_CLICKS, nextClickSeries } from '../utils/logoClicks';

/** Calls `onSeries` on the third click on the logo, each within 500 ms of the one before. */
export function useLogoClicks(onSeries: () => void, now: () => number = Date.now) {
  const series = useRef(NO_CLICKS);
  return useCallback(() => {
    series.current = nextClickSeries(series.current, now());
    if (series.current.count >= LOGO_CLICKS_NEEDED) {
      series.current = NO_CLICKS;
      onSeries();
    }
  }, [onSeries, now]);
}
