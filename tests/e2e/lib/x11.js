// The station's top-level windows as the X server and window manager see them.
import { execFileSync } from 'node:child_process';
import { windowShotsScript } from './paths.js';

// An X client that has not answered in this time will not: the tests go on without its answer
// rather than holding every wait (these calls block the test process) for a minute.
const X_CLIENT_TIMEOUT_MS = 15000;

function run(display, program, args) {
  try {
    return execFileSync(program, args, { env: { ...process.env, DISPLAY: display }, stdio: ['ignore', 'pipe', 'ignore'], timeout: X_CLIENT_TIMEOUT_MS }).toString();
  } catch (e) {
    return e.stdout ? e.stdout.toString() : '';
  }
}

/** One window search: the ids found, and whether the X server ended it with an error. */
function searchStation(display) {
  try {
    const out = execFileSync('xdotool', ['search', '--classname', '^kelvra$'], {
      env: { ...process.env, DISPLAY: display },
      stdio: ['ignore', 'pipe', 'pipe'],
      timeout: X_CLIENT_TIMEOUT_MS,
    });
    return { out: out.toString(), xError: false };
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

/**
 * Every top-level window of the station: { id, label, viewable, x, y, width, height, above,
 * fullscreen, decorated }. The label is the window's role, set by the shell.
 */
export function stationWindows(display) {
  const result = [];
  for (const id of stationWindowIds(display)) {
    const role = run(display, 'xprop', ['-id', id, 'WM_WINDOW_ROLE']).match(/= "(.*)"/);
    if (!role) continue;
    const info = run(display, 'xwininfo', ['-id', id]);
    const field = (name) => Number((info.match(new RegExp(`${name}:\\s+(-?\\d+)`)) || [])[1]);
    const state = run(display, 'xprop', ['-id', id, '_NET_WM_STATE']);
    const frame = run(display, 'xprop', ['-id', id, '_NET_FRAME_EXTENTS']).match(/=\s*([\d, ]+)/);
    result.push({
      id: Number(id),
      label: role[1],
      viewable: /Map State: IsViewable/.test(info),
      x: field('Absolute upper-left X'),
      y: field('Absolute upper-left Y'),
      width: field('Width'),
      height: field('Height'),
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

/** Screenshots of every visible window and of the screen into `folder`; returns the script's listing. */
export function screenshotWindows(display, folder, prefix = '') {
  return run(display, 'bash', [windowShotsScript, folder, prefix]);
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

/** The colour of one pixel of a window as the X server shows it, as "#rrggbb" ('' when unreadable). */
export function pixelAt(display, windowId, x, y) {
  const text = run(display, 'import', ['-window', String(windowId), '-crop', `1x1+${x}+${y}`, '-depth', '8', 'txt:-']);
  const match = text.match(/#([0-9A-Fa-f]{6})/);
  return match ? `#${match[1].toLowerCase()}` : '';
}
