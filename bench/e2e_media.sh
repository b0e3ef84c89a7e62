#!/usr/bin/env bash
# Media and port test benchmarks on the real station (Xvfb, WebKitWebDriver, Intel sample
# machine with instant tools): USB device reported to its port row ticked on screen (goal
# under 1.5 s), and a 60 s recording stopped, encoded as WAV and written (goal under 300 ms,
# file under 12 MB). Needs a built tree (make build).
#   bench/e2e_media.sh            (DEVICES=8 RECORD_SECONDS=60 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD=${BUILD:-build}
[ -x "$BUILD/kelvra" ] || { echo "e2e_media: $BUILD/kelvra is missing: run make build" >&2; exit 1; }
machines=$(mktemp -d)
trap 'rm -rf "$machines"' EXIT
bash scripts/instant-machines.sh "$machines" >/dev/null
export KELVRA_MACHINES_DIR=$machines
cd tests/e2e
[ -d node_modules ] || npm ci --no-audit --no-fund --loglevel=error
node tools/media-bench.js
