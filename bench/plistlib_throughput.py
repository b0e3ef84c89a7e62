#!/usr/bin/env python3
"""plistlib loading the same document, for comparison: prints MB/s (best of N)."""
import plistlib
import sys
import time

data = open(sys.argv[1], "rb").read()
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
best = min((lambda t: (plistlib.loads(data), time.perf_counter() - t)[1])(time.perf_counter()) for _ in range(runs))
print(f"plistlib: {len(data) / best / 1e6:.1f} MB/s ({len(data)} bytes, best of {runs})")
