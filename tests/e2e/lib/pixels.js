// Screenshots of the station's X screen (full-screen windows cover it), saved under the
// artifacts folder, and the colour of single pixels in them.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { artifactsDir } from './paths.js';

/** Saves a screenshot of the station's screen as <folder>/<name>.png. */
export async function saveScreenshot(station, folder, name) {
  const dir = path.join(artifactsDir, folder);
  fs.mkdirSync(dir, { recursive: true });
  const file = path.join(dir, `${name}.png`);
  execFileSync('import', ['-display', station.display, '-window', 'root', file], { stdio: 'ignore', timeout: 20000 });
  return file;
}

/** The pixel's colour as "#RRGGBB". */
export function pixelColor(pngFile, x, y) {
  const hex = execFileSync('convert', [pngFile, '-format', `%[hex:p{${Math.round(x)},${Math.round(y)}}]`, 'info:'])
    .toString()
    .trim();
  return `#${hex.slice(0, 6).toUpperCase()}`;
}

/** Width and height of a PNG file. */
export function imageSize(pngFile) {
  const [width, height] = execFileSync('convert', [pngFile, '-format', '%w %h', 'info:']).toString().trim().split(' ').map(Number);
  return { width, height };
}
