import { describe, expect, it, vi } from 'vitest';
import { act, renderHook, waitFor } from '@testing-library/react';
import { useFetch } from './useFetch';

describe('useFetch', () => {
  it('fetches once when first shown and keeps the data', async () => {
    const operation = vi.fn().mockResolvedValue({ code: 200, isSucceed: true, data: { printScreenAppCodes: 'A' } });
    const { result, rerender } = renderHook(() => useFetch(operation));
    await waitFor(() => expect(result.current.data).toEqual({ printScreenAppCodes: 'A' }));
    rerender();
    expect(operation).toHaveBeenCalledTimes(1);
  });

  it('on demand fetches only when asked, and a missing reply clears the data', async () => {
    const operation = vi
      .fn()
      .mockResolvedValueOnce({ code: 200, isSucceed: true, data: 7 })
      .mockResolvedValueOnce(undefined);
    const { result } = renderHook(() => useFetch(operation, true));
    expect(operation).not.toHaveBeenCalled();

    await act(async () => expect(await result.current.fetch()).toBe(7));
    expect(result.current.data).toBe(7);
    await act(async () => expect(await result.current.fetch()).toBeUndefined());
    expect(result.current.data).toBeUndefined();
  });
});
