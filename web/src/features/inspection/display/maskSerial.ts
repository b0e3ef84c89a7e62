/**
 * The serial number as printed in the report image: the first two and the last three
 * characters around a run of "*" (length less 5, at least three). Absent gives "*****".
 */
export function maskSerialNumber(serialNumber: string | undefined): string {
  if (!serialNumber) return '*****';
  const chars = Array.from(serialNumber);
  const stars = chars.length <= 5 ? 3 : chars.length - 5;
  return `${chars.slice(0, 2).join('')}${'*'.repeat(stars)}${chars.slice(-3).join('')}`;
}
