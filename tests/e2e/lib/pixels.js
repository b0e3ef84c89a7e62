// Screenshots of the station's X screen (full-screen windows cover it), saved under the
// artifacts folder, and the colour of single pixels in them.
import path from 'node:path';
import { artifactsDir } from './paths.js';
import { screenPicture } from './x11.js';

/** Saves a screenshot of the station's screen as <folder>/<name>.png; returns the file. */
export async function saveScreenshot(station, folder, name) {
  return screenPicture(station.display).savePng(path.join(artifactsDir, folder, `${name}.png`));
}

/** The colour the screen shows at (x, y) from its centre, as "#RRGGBB". */
export function screenColourFromCentre(station, dx, dy) {
  const screen = screenPicture(station.display);
  return screen.colourAt(screen.width / 2 + dx, screen.height / 2 + dy).toUpperCase();
}
