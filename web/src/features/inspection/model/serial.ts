/** Serial-number plausibility: placeholder texts that firmware and tools report instead of a serial. */
import { deployment } from '../../../config/deployment';

export const PLACEHOLDER_SERIALS: readonly string[] = [
  'System Serial Number',
  'To be filled by O.E.M.',
  'Not Applicable',
  'NotApplicable',
  '000000000000000',
  '123456',
  '123456789',
  'Standard',
  '000000',
  'SSN12345678901234567',
  'unknown',
  '11000000000000000000000000000001',
  '18400/00000008',
  'TobefilledbyOEM',
  '0000000000000000',
  '12345678',
  '00000',
  'NA',
  '00000000000000',
  '687552164321585821',
  '00000000',
  '1234567890123456789012',
  '0000000',
  '687552177321585821',
  'FFFFFFFF',
  '0000000000',
  '6447754',
  '123123123',
  '000000000000',
  '666',
  '123486',
  '124356',
  '134354',
  '23456789',
  'Type1SerialNum123456789ABCDEF',
  '1234567890',
  '0123456789',
  'LN123456',
  '12345678901234567890',
  'SN-1234567890',
  '012345681753',
  'CND1234567',
  'NB-12345678901234567',
  '1234567',
  'Type1 - 123456789',
  '0123456789ABCDEF',
  'ABCDEF0123',
  'ABCDEFGHIJKLMNOP',
];

/** The built-in placeholders plus the deployment's own (serials of in-house test machines). */
function defaultPlaceholders(): ReadonlySet<string> {
  return new Set([...PLACEHOLDER_SERIALS, ...(deployment.placeholderSerials ?? [])]);
}

let placeholders: ReadonlySet<string> | undefined;

/**
 * True when the serial number is absent, empty (or only white space), or exactly (with case)
 * one of the placeholder texts.
 */
export function checkSNException(serialNumber: string | undefined | null, list?: ReadonlySet<string>): boolean {
  if (typeof serialNumber !== 'string' || serialNumber.trim() === '') return true;
  placeholders ??= defaultPlaceholders();
  return (list ?? placeholders).has(serialNumber);
}
