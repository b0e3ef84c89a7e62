/**
 * A thrown value in a form that JSON can carry. Error objects have no own
 * enumerable members, so their name and message are written out.
 */
export function errorValue(error: unknown): unknown {
  if (error instanceof Error) {
    return { name: error.name, message: error.message };
  }
  return error;
}

/** The JSON text of a thrown value for a log line. */
export function errorJson(error: unknown): string {
  try {
    return JSON.stringify(errorValue(error)) ?? String(error);
  } catch {
    return JSON.stringify(String(error));
  }
}
