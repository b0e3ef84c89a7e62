import { useCallback, useEffect, useRef, useState } from 'react';
import type { ServerResponse } from '../types/server';

/**
 * Keeps the `data` of a gateway operation's last reply (nothing when the reply was missing).
 * Without `onDemand` it fetches once when its owner is first shown.
 */
export function useFetch<T>(operation: () => Promise<ServerResponse<T> | undefined>, onDemand = false) {
  const [data, setData] = useState<T>();
  const latestOperation = useRef(operation);
  latestOperation.current = operation;

  const fetch = useCallback(async (): Promise<T | undefined> => {
    const reply = await latestOperation.current();
    setData(reply?.data);
    return reply?.data;
  }, []);

  useEffect(() => {
    if (!onDemand) void fetch();
    // Once per owner life, whatever the flag later becomes.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  return { data, fetch };
}
