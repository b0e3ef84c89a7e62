import { useEffect, useRef } from 'react';

/** Runs `effect` the first time `ready` is true, and never again in this window's life. */
export function useOnceWhen(ready: boolean, effect: () => void) {
  const done = useRef(false);
  const latest = useRef(effect);
  latest.current = effect;
  useEffect(() => {
    if (!ready || done.current) return;
    done.current = true;
    latest.current();
  }, [ready]);
}
