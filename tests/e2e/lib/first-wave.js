// The commands the main window issues at start, in its order: the probes, the feature step
// (Wi-Fi and Bluetooth before the feature probe), then the automatic checks, and the
// ownership locks.
export const FIRST_WAVE = [
  'get_mac_address',
  'get_device_info',
  'get_os_info',
  'get_cpu_info',
  'get_memory_info',
  'get_disk_info',
  'get_graphics_card',
  'get_monitor_info',
  'get_sd_card_is_removed',
  'get_battery_info',
  'get_wifi_info',
  'get_bluetooth_info',
  'get_supported_features',
  'auto_inspection',
  'get_lock_status',
];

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
