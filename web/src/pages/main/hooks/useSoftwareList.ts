import { useCallback, useRef, useState } from 'react';
import { wrappedInvoke } from '../../../utils/wrappedInvoke';
import { withoutStation, type ApplicationRecord } from '../utils/applications';

type PathKey = string | null | undefined;

/**
 * The software dialog's list: one list request at a time, removals marked by `path`
 * (several may run at once), and an empty list after closing.
 */
export function useSoftwareList(stationName: string | undefined) {
  const [entries, setEntries] = useState<ApplicationRecord[]>([]);
  const [loading, setLoading] = useState(false);
  const [removing, setRemoving] = useState<ReadonlySet<PathKey>>(new Set());
  const loadingRef = useRef(false);
  // A reply that arrives after the dialog closed does not fill the closed dialog.
  const generation = useRef(0);

  const load = useCallback(async () => {
    if (loadingRef.current) return;
    loadingRef.current = true;
    setLoading(true);
    const asked = generation.current;
    const reply = await wrappedInvoke<ApplicationRecord[]>('get_applications');
    if (asked !== generation.current) return;
    setEntries(reply?.isSucceed ? withoutStation(reply.data, stationName) : []);
    loadingRef.current = false;
    setLoading(false);
  }, [stationName]);

  const mark = useCallback((path: PathKey, on: boolean) => {
    setRemoving((current) => {
      const next = new Set(current);
      if (on) next.add(path);
      else next.delete(path);
      return next;
    });
  }, []);

  const removingRef = useRef(removing);
  removingRef.current = removing;

  const uninstall = useCallback(
    async (entry: ApplicationRecord) => {
      if (removingRef.current.has(entry.path)) return;
      removingRef.current = new Set(removingRef.current).add(entry.path);
      mark(entry.path, true);
      await wrappedInvoke('run_uninstaller', { app: entry });
      mark(entry.path, false);
    },
    [mark],
  );

  const isRemoving = useCallback((entry: ApplicationRecord) => removing.has(entry.path), [removing]);

  const clear = useCallback(() => {
    generation.current += 1;
    loadingRef.current = false;
    setLoading(false);
    setEntries([]);
  }, []);

  return { entries, loading, load, uninstall, isRemoving, clear };
}
