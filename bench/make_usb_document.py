#!/usr/bin/env python3
"""Writes a large `system_profiler SPUSBDataType -xml` style document (a USB tree with
many hubs and devices) for the decoding benchmark: make_usb_document.py <out> [min bytes]."""
import plistlib
import sys

out = sys.argv[1]
minimum = int(sys.argv[2]) if len(sys.argv) > 2 else 2 * 1024 * 1024


def device(bus, hub, n):
    return {
        "_name": f"USB Device {bus}-{hub}-{n}",
        "bcd_device": "1.00",
        "bus_power": "500",
        "bus_power_used": "100",
        "device_speed": "high_speed",
        "extra_current_used": "0",
        "location_id": f"0x{bus:02x}{hub:02x}{n:04x} / {n}",
        "manufacturer": "Example Devices Inc.",
        "product_id": f"0x{n:04x}",
        "serial_num": f"SN{bus:02d}{hub:02d}{n:05d}",
        "vendor_id": "0x05ac  (Apple Inc.)",
        "Media": [{"_name": "Storage", "bsd_name": f"disk{n}", "size": "64 GB", "size_in_bytes": 64000000000}],
    }


buses = []
bus = 0
size = 0
while size < minimum:
    hubs = []
    for hub in range(8):
        hubs.append({"_name": f"USB3.0 Hub {hub}", "location_id": f"0x{bus:02x}{hub:02x}0000 / 1",
                     "_items": [device(bus, hub, n) for n in range(12)]})
    buses.append({"_name": f"USB31Bus{bus}", "host_controller": "AppleUSBXHCITR", "pci_device": "0x15f0",
                  "_items": hubs})
    bus += 1
    doc = [{"_SPCommandLineArguments": ["/usr/sbin/system_profiler", "-nospawn", "-xml", "SPUSBDataType"],
            "_dataType": "SPUSBDataType", "_detailLevel": 1, "_items": buses, "_parentDataType": "SPHardwareDataType",
            "_timeStamp": __import__("datetime").datetime(2026, 12, 1)}]
    data = plistlib.dumps(doc, fmt=plistlib.FMT_XML)
    size = len(data)
open(out, "wb").write(data)
