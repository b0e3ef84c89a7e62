#!/usr/bin/env bash
# Inspection window benchmark of the real station (Xvfb, WebKitWebDriver, xdotool): opening the
# window to the first test page painted (median of RUNS, default 5; goal under 800 ms), key-down
# to the key's new colour painted over 200 presses (goal p95 under 16.7 ms), PSS with the main
# and the inspection window open (goal under 320 MiB). Needs a built tree (make build).
#   bench/inspection_window.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD=${BUILD:-build}
[ -x "$BUILD/kelvra" ] || { echo "inspection_window: $BUILD/kelvra is missing: run make build" >&2; exit 1; }
machines=$(mktemp -d)
trap 'rm -rf "$machines"' EXIT
bash scripts/instant-machines.sh "$machines" >/dev/null
export KELVRA_MACHINES_DIR=$machines
cd tests/e2e
[ -d node_modules ] || npm ci --no-audit --no-fund --loglevel=error
node tools/inspection-bench.js "${1:-5}"
