// USB device lists for the sample machines' `system_profiler SPUSBDataType -xml`, written
// into a tool-output override folder (samples/README.md: KELVRA_TOOL_OUTPUT_OVERRIDES), so
// that a test can plug devices in while the station runs.
import fs from 'node:fs';
import path from 'node:path';

export const USB_RECORDING = 'system_profiler__SPUSBDataType__-xml';

const escapeXml = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

/**
 * One bus per device (third-party controller, neither integrated nor T2), so the probe lists
 * each device with the first four characters of its location: `bus` 1 gives id "0x01".
 */
export function usbProfilerXml(devices) {
  const buses = devices
    .map(({ bus, name }) => `
\t\t\t<dict>
\t\t\t\t<key>_items</key>
\t\t\t\t<array>
\t\t\t\t\t<dict>
\t\t\t\t\t\t<key>_name</key>
\t\t\t\t\t\t<string>${escapeXml(name)}</string>
\t\t\t\t\t\t<key>location_id</key>
\t\t\t\t\t\t<string>0x${String(bus).padStart(2, '0')}100000 / 1</string>
\t\t\t\t\t</dict>
\t\t\t\t</array>
\t\t\t\t<key>_name</key>
\t\t\t\t<string>USB31Bus</string>
\t\t\t\t<key>host_controller</key>
\t\t\t\t<string>AppleUSBXHCITR</string>
\t\t\t</dict>`)
    .join('');
  return `<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<array>
\t<dict>
\t\t<key>_dataType</key>
\t\t<string>SPUSBDataType</string>
\t\t<key>_items</key>
\t\t<array>${buses}
\t\t</array>
\t</dict>
</array>
</plist>
`;
}

/** The id the probe reports for a device on `bus`. */
export const usbId = (bus) => `0x${String(bus).padStart(2, '0')}`;

/** Replaces the USB answer atomically: the next probe sees exactly these devices. */
export function plugUsbDevices(overrideDir, devices) {
  fs.mkdirSync(overrideDir, { recursive: true });
  const target = path.join(overrideDir, USB_RECORDING);
  const temp = `${target}.${process.pid}.tmp`;
  fs.writeFileSync(temp, usbProfilerXml(devices));
  fs.renameSync(temp, target);
}
