/** A promise that resolves after `ms` milliseconds (the timer a retry waits on). */
export const sleep = (ms: number): Promise<void> => new Promise<void>((resolve) => setTimeout(resolve, ms));
