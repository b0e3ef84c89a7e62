import { readFileSync } from 'node:fs';

// The commands the main window issues at start, in its order (the fact catalogue's entries
// marked for the first wave): the probes, the feature step (Wi-Fi and Bluetooth before the
// feature probe), then the automatic checks, and the ownership locks.
const CATALOGUE = JSON.parse(readFileSync(new URL('../../../src/invoke/fact_catalogue.json', import.meta.url), 'utf8'));
export const FIRST_WAVE = CATALOGUE.filter((entry) => entry.firstWave).map((entry) => entry.command);

/**
 * Page function (sent as source): issues every command at once, without waiting between
 * them, and resolves when all have answered with the wall-clock times and each outcome.
 */
export const issueFirstWave = async (commands) => {
  const issuedAt = Date.now();
  const outcomes = await Promise.all(
    commands.map((c) =>
      window.__KELVRA__.invoke(c).then(
        (reply) => ({ command: c, code: JSON.parse(reply).code }),
        (error) => ({ command: c, rejected: String(error) }),
      ),
    ),
  );
  return { issuedAt, answeredAt: Date.now(), outcomes };
};

/**
 * When the page's own first wave had every answer: the log time of the last "wrappedInvoke
 * rawRes -> <command>" line among the first such line of each command (the page logs each
 * reply as it arrives), in ms since 1970; null while some command has no answer in the log.
 * Log times are the station's local time, as `new Date(text)` reads a time without a zone.
 */
export function pageWaveAnsweredAt(logText, commands) {
  let last = 0;
  for (const command of commands) {
    const match = logText.match(new RegExp(`^\\[(\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3})\\d*[^\\n]*wrappedInvoke rawRes -> ${command}:`, 'm'));
    if (!match) return null;
    last = Math.max(last, new Date(match[1]).getTime());
  }
  return last;
}
