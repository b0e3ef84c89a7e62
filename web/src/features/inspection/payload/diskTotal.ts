/** The nominal capacity of a group of disks from the sum of their sizes in GB. */
import { DiskType } from '../constants';
import { decimalText } from '../model/values';

interface Band {
  from: number;
  /** Inclusive unless `toExclusive`. */
  to: number;
  toExclusive?: boolean;
  text: string;
}

const SSD_BANDS: readonly Band[] = [
  { from: 1, to: 80, toExclusive: true, text: '64GB' },
  { from: 80, to: 140, text: '128GB' },
  { from: 210, to: 260, text: '256GB' },
  { from: 470, to: 530, text: '512GB' },
  { from: 900, to: 1200, text: '1TB' },
  { from: 1300, to: 1600, text: '1.5TB' },
  { from: 1800, to: 2100, text: '2TB' },
  { from: 2300, to: 2600, text: '2.5TB' },
];

const HDD_BANDS: readonly Band[] = [
  { from: 200, to: 260, text: '250GB' },
  { from: 470, to: 510, text: '500GB' },
  { from: 900, to: 1200, text: '1TB' },
  { from: 1300, to: 1600, text: '1.5TB' },
  { from: 1800, to: 2100, text: '2TB' },
];

/** Sums outside every band (0 and gaps included) give the sum itself in GB. */
export function diskTotalText(sum: number, diskType: DiskType.SSD | DiskType.HDD): string {
  const bands = diskType === DiskType.SSD ? SSD_BANDS : HDD_BANDS;
  const band = bands.find((b) => sum >= b.from && (b.toExclusive ? sum < b.to : sum <= b.to));
  return band ? band.text : `${decimalText(sum)}GB`;
}
