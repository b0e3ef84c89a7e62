import { afterEach, describe, expect, it, vi } from 'vitest';
import { act, renderHook } from '@testing-library/react';
import { useStartupTips, type StartupTipsOptions } from './useStartupTips';

afterEach(() => {
  vi.useRealTimers();
});

describe('charging tip', () => {
  it('shows for 3000 ms the first time the battery is in, and never again', () => {
    vi.useFakeTimers();
    const { result, rerender } = renderHook((options: StartupTipsOptions) => useStartupTips(options).chargingTipShown, {
      initialProps: {},
    });
    expect(result.current).toBe(false);
    rerender({ battery: { isCharging: false, inspectionDt: 1 } });
    expect(result.current).toBe(true);
    act(() => {
      vi.advanceTimersByTime(2999);
    });
    expect(result.current).toBe(true);
    act(() => {
      vi.advanceTimersByTime(1);
    });
    expect(result.current).toBe(false);
    rerender({ battery: { isCharging: undefined, inspectionDt: 2 } });
    expect(result.current).toBe(false);
  });

  it('shows again on demand, 3000 ms from the last call', () => {
    vi.useFakeTimers();
    const { result } = renderHook(() => useStartupTips({}));
    act(() => result.current.showChargingTip());
    act(() => {
      vi.advanceTimersByTime(2000);
    });
    act(() => result.current.showChargingTip());
    act(() => {
      vi.advanceTimersByTime(2000);
    });
    expect(result.current.chargingTipShown).toBe(true);
    act(() => {
      vi.advanceTimersByTime(1000);
    });
    expect(result.current.chargingTipShown).toBe(false);
  });

  it('stays hidden while charging', () => {
    const { result } = renderHook(() => useStartupTips({ battery: { isCharging: true, inspectionDt: 1 } }));
    expect(result.current.chargingTipShown).toBe(false);
  });
});
