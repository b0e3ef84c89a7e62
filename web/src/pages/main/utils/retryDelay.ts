/** The first pause between two attempts of a step that retries until it succeeds. */
export const RETRY_FIRST_DELAY_MS = 500;
/** The longest pause between two attempts. */
export const RETRY_MAX_DELAY_MS = 5000;

/** The pause after the given failed attempt (1 for the first): 500 ms, doubling, at most 5 s. */
export function retryDelay(failedAttempts: number): number {
  const doublings = Math.max(0, failedAttempts - 1);
  return Math.min(RETRY_MAX_DELAY_MS, RETRY_FIRST_DELAY_MS * 2 ** Math.min(doublings, 16));
}
