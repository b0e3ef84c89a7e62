import { describe, expect, it } from 'vitest';
import { obtainTraceId } from './traceId';

function steps(replies: Array<{ isSucceed: boolean; data?: { traceId?: string } } | undefined>) {
  const pauses: number[] = [];
  let stop = false;
  let asked = 0;
  return {
    pauses,
    asked: () => asked,
    stopAfterPause: () => {
      stop = true;
    },
    run: (onPause?: () => void) =>
      obtainTraceId({
        request: async () => replies[asked++] ?? { isSucceed: false },
        sleep: async (ms) => {
          pauses.push(ms);
          onPause?.();
        },
        stopped: () => stop,
      }),
  };
}

describe('trace-id step', () => {
  it('retries failures and missing replies with growing pauses until a success', async () => {
    const s = steps([undefined, { isSucceed: false }, undefined, { isSucceed: true, data: { traceId: 't-1' } }]);
    expect(await s.run()).toEqual({ traceId: 't-1' });
    expect(s.pauses).toEqual([500, 1000, 2000]);
  });

  it('ends on a success without an id, and a non-text id is none', async () => {
    expect(await steps([{ isSucceed: true }]).run()).toEqual({ traceId: undefined });
    expect(await steps([{ isSucceed: true, data: { traceId: 42 as unknown as string } }]).run()).toEqual({ traceId: undefined });
  });

  it('stops asking once the window is left', async () => {
    const s = steps([]);
    expect(await s.run(() => (s.pauses.length === 3 ? s.stopAfterPause() : undefined))).toBeUndefined();
    expect(s.asked()).toBe(3);
  });
});
