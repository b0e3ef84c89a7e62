/** The symbol drawing module, fetched in its own chunk the first time a report-code dialog opens. */
export type SymbolModule = typeof import('./symbols');

let pending: Promise<SymbolModule> | undefined;

export function loadSymbols(): Promise<SymbolModule> {
  pending ??= import('./symbols').catch((error: unknown) => {
    // A failed fetch may succeed on the next opening.
    pending = undefined;
    throw error;
  });
  return pending;
}
