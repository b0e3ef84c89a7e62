#!/usr/bin/env bash
# Media and port test benchmarks on the real station (Xvfb, WebKitWebDriver, Intel sample
# machine with instant tools): USB device reported to its port row ticked on screen (goal
# under 1.5 s), and a 60 s recording stopped, encoded as WAV and written (goal under 300 ms,
# file under 12 MB). Needs a built tree (make build).
#   bench/e2e_media.sh            (DEVICES=8 RECORD_SECONDS=60 by default)
set -euo pipefail
. "$(dirname "$0")/lib/e2e-bench.sh"
run_e2e_bench e2e_media --instant media-bench.js
