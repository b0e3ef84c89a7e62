// Screenshots of a station window through WebDriver, saved under the artifacts folder, and
// the colour of single pixels in them.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { artifactsDir } from './paths.js';

/** Saves a WebDriver screenshot of the station's current window as <folder>/<name>.png. */
export async function saveScreenshot(station, folder, name) {
  const dir = path.join(artifactsDir, folder);
  fs.mkdirSync(dir, { recursive: true });
  const file = path.join(dir, `${name}.png`);
  fs.writeFileSync(file, Buffer.from(await station.driver.takeScreenshot(), 'base64'));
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
