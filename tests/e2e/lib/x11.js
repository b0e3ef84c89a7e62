// The station's top-level windows as the X server and window manager see them, and pictures
// of them read from the screen's frame buffer (never by an X request that grabs the server).
import path from 'node:path';
import { framebufferOf } from './display.js';
import { readScreen, screenColourAt } from './screen-image.js';
import { xClient, xClientOutput } from './x-client.js';

/** One window search: the ids found, and whether the X server ended it with an error. */
function searchStation(display) {
  try {
    return { out: xClient(display, 'xdotool', ['search', '--classname', '^kelvra$']), xError: false };
  } catch (e) {
    return { out: e.stdout ? e.stdout.toString() : '', xError: /X Error/.test(e.stderr ? e.stderr.toString() : '') };
  }
}

/**
 * The ids of the station's windows. A window that vanishes while xdotool looks at it ends the
 * search with an X error and no list: such a search is tried again.
 */
function stationWindowIds(display) {
  let found = searchStation(display);
  for (let retry = 0; found.xError && retry < 3; retry += 1) found = searchStation(display);
  return found.out.split(/\s+/).filter(Boolean);
}

/** Where a window is on the screen and whether it is mapped: { viewable, x, y, width, height }. */
function windowGeometry(display, id) {
  const info = xClientOutput(display, 'xwininfo', ['-id', String(id)]);
  const field = (name) => Number((info.match(new RegExp(`${name}:\\s+(-?\\d+)`)) || [])[1]);
  return {
    viewable: /Map State: IsViewable/.test(info),
    x: field('Absolute upper-left X'),
    y: field('Absolute upper-left Y'),
    width: field('Width'),
    height: field('Height'),
  };
}

/**
 * Every top-level window of the station: { id, label, viewable, x, y, width, height, above,
 * decorated }. The label is the window's role, set by the shell.
 */
export function stationWindows(display) {
  const result = [];
  for (const id of stationWindowIds(display)) {
    const role = xClientOutput(display, 'xprop', ['-id', id, 'WM_WINDOW_ROLE']).match(/= "(.*)"/);
    if (!role) continue;
    const state = xClientOutput(display, 'xprop', ['-id', id, '_NET_WM_STATE']);
    const frame = xClientOutput(display, 'xprop', ['-id', id, '_NET_FRAME_EXTENTS']).match(/=\s*([\d, ]+)/);
    result.push({
      id: Number(id),
      label: role[1],
      ...windowGeometry(display, id),
      above: state.includes('_NET_WM_STATE_ABOVE'),
      decorated: frame ? frame[1].split(',').some((n) => Number(n) > 0) : false,
    });
  }
  return result;
}

/** The visible station windows by label. */
export function visibleLabels(display) {
  return stationWindows(display)
    .filter((w) => w.viewable)
    .map((w) => w.label)
    .sort();
}

/** The screen as shown now (see screen-image.js). */
export const screenPicture = (display) => readScreen(framebufferOf(display));

/** The part of the screen a window covers, as shown now; throws when the window is not shown. */
export function windowPicture(display, id) {
  const place = windowGeometry(display, id);
  if (!place.viewable) throw new Error(`the window ${id} is not on screen`);
  return screenPicture(display).crop(place);
}

/**
 * Screenshots of the screen and of every visible station window into `folder` (PREFIXscreen.png,
 * PREFIX<label>.png); returns a listing, a line "<label> visible|hidden" per window.
 */
export function screenshotWindows(display, folder, prefix = '') {
  const lines = [];
  let screen = null;
  try {
    screen = screenPicture(display);
    screen.savePng(path.join(folder, `${prefix}screen.png`));
  } catch (e) {
    lines.push(`screen: no screenshot (${e.message})`);
  }
  for (const window of stationWindows(display)) {
    if (!window.viewable) {
      lines.push(`${window.label} hidden`);
      continue;
    }
    try {
      screen.crop(window).savePng(path.join(folder, `${prefix}${window.label.replace(/[^A-Za-z0-9_-]/g, '_')}.png`));
      lines.push(`${window.label} visible`);
    } catch {
      lines.push(`${window.label} visible (screenshot failed)`);
    }
  }
  return `${lines.join('\n')}\n`;
}

/** Records the station's windows every `intervalMs` until `stop()`, which returns the records. */
export function watchWindows(display, intervalMs = 100) {
  const records = [];
  const timer = setInterval(() => records.push({ at: Date.now(), windows: stationWindows(display) }), intervalMs);
  return {
    stop() {
      clearInterval(timer);
      return records;
    },
  };
}

/** The colour of one pixel of a window as the screen shows it, as "#rrggbb" ('' when unreadable). */
export function pixelAt(display, windowId, x, y) {
  try {
    const place = windowGeometry(display, windowId);
    if (!place.viewable) return '';
    return screenColourAt(framebufferOf(display), place.x + x, place.y + y);
  } catch {
    return '';
  }
}
