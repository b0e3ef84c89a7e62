/**
 * Readers of untrusted reply members: each gives a value of the expected kind or
 * nothing, so that a wrong type, NaN or Infinity never reaches a screen or a payload.
 */

export type Json = Record<string, unknown>;

export function asRecord(value: unknown): Json | undefined {
  return value !== null && typeof value === 'object' && !Array.isArray(value) ? (value as Json) : undefined;
}

/** A text member; a finite number counts as its decimal text. */
export function asText(value: unknown): string | undefined {
  if (typeof value === 'string') return value;
  if (typeof value === 'number' && Number.isFinite(value)) return String(value);
  return undefined;
}

/** A finite number; anything else (text included) is absent. */
export function asNumber(value: unknown): number | undefined {
  return typeof value === 'number' && Number.isFinite(value) ? value : undefined;
}

export function asBoolean(value: unknown): boolean | undefined {
  return typeof value === 'boolean' ? value : undefined;
}

/** The objects of a list member; absent when the member is not a list. */
export function asRecordList(value: unknown): Json[] | undefined {
  if (!Array.isArray(value)) return undefined;
  return value.map(asRecord).filter((item): item is Json => item !== undefined);
}

/** A number in its shortest decimal form (floating-point noise of sums rounded away). */
export function decimalText(value: number): string {
  return String(Number(value.toPrecision(12)));
}

/**
 * The value followed directly by its unit. Absent, empty text and NaN give nothing; a value
 * that reads as zero gives nothing unless `keepZero`. Texts are kept as written, even when
 * they are not numeric.
 */
export function addUnit(value: number | string | undefined | null, unit: string, keepZero = false): string | undefined {
  if (value === undefined || value === null) return undefined;
  if (typeof value === 'number') {
    if (!Number.isFinite(value)) return undefined;
    if (value === 0 && !keepZero) return undefined;
    return `${decimalText(value)}${unit}`;
  }
  if (value.trim() === '' || value.trim() === 'NaN') return undefined;
  if (Number(value) === 0 && !keepZero) return undefined;
  return `${value}${unit}`;
}

/** Drops members whose value is undefined, keeping the order of the rest. */
export function compact<T extends object>(object: T): T {
  const result: Record<string, unknown> = {};
  for (const [key, value] of Object.entries(object)) {
    if (value !== undefined) result[key] = value;
  }
  return result as T;
}
