import { describe, expect, it } from 'vitest';
import { QR_SIZE_PX, qrCodeSvg } from './symbols';

/** The dark modules of the library's SVG: rows of "M x y.5 h n m k 0 h n ..." runs. */
function modulesOf(svg: string): { size: number; dark: (row: number, col: number) => boolean } {
  const size = Number(/viewBox="0 0 (\d+) \d+"/.exec(svg)?.[1]);
  const path = /<path stroke="#000000" d="([^"]+)"/.exec(svg)?.[1] ?? '';
  const dark = new Set<string>();
  let x = 0;
  let y = 0;
  for (const [, op, a, b] of path.matchAll(/([Mmh])(-?[\d.]+)(?:[ ,](-?[\d.]+))?/g)) {
    if (op === 'M') [x, y] = [Number(a), Math.floor(Number(b))];
    else if (op === 'm') [x, y] = [x + Number(a), y + Math.floor(Number(b ?? 0))];
    else for (let end = x + Number(a); x < end; x += 1) dark.add(`${y},${x}`);
  }
  return { size, dark: (row, col) => dark.has(`${row},${col}`) };
}

/** The error-correction level read from the format bits beside the top-left finder. */
function correctionLevel(svg: string): string {
  const { size, dark } = modulesOf(svg);
  let bits = 0;
  for (let i = 0; i < 15; i += 1) {
    const row = i < 6 ? i : i < 8 ? i + 1 : size - 15 + i;
    if (dark(row, 8)) bits |= 1 << i;
  }
  return ['M', 'L', 'H', 'Q'][((bits ^ 0x5412) >> 13) & 3];
}

describe('qrCodeSvg', () => {
  it('draws the text at level L without a quiet zone, 224 px square', async () => {
    const svg = await qrCodeSvg('{"datasource":"laptop","uuid":"LR20261216000001","version":"1.0"}');
    const { size, dark } = modulesOf(svg);
    expect(svg).toContain(`width="${QR_SIZE_PX}" height="${QR_SIZE_PX}"`);
    expect(correctionLevel(svg)).toBe('L');
    // No quiet zone: the finder patterns start at the very corners.
    expect([dark(0, 0), dark(0, size - 1), dark(size - 1, 0), dark(6, 6)]).toEqual([true, true, true, true]);
  });
});
