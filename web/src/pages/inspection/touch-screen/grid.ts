/** The touch-screen grid: 7 × 7 cells numbered in reading order, identified "grid-<n>". */
export const GRID_SIZE = 7;
export const GRID_CELL_PREFIX = 'grid-';
export const GRID_CELL_IDS: readonly string[] = Array.from({ length: GRID_SIZE * GRID_SIZE }, (_, n) => `${GRID_CELL_PREFIX}${n}`);

/** The touched list with the element's identifier added, when it is a cell not yet touched. */
export function withTouchedCell(touched: readonly string[], id: string | undefined): readonly string[] {
  if (!id?.startsWith(GRID_CELL_PREFIX) || touched.includes(id)) return touched;
  return [...touched, id];
}
