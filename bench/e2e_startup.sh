#!/usr/bin/env bash
# Start-up benchmark of the real station (Xvfb, WebKitWebDriver, Intel sample machine):
# process start to the main window's first wave of commands all answered (goal under 1.2 s) and
# to the information panel complete with the item list shown (goal under 2.0 s), medians of
# RUNS (default 5), and the PSS of all the station's processes one minute after
# start (goal under 250 MiB). Needs a built tree (make build).
#   bench/e2e_startup.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD=${BUILD:-build}
[ -x "$BUILD/kelvra" ] || { echo "e2e_startup: $BUILD/kelvra is missing: run make build" >&2; exit 1; }
# The sample machines with instant tools (the compiled stand-in).
machines=$(mktemp -d)
trap 'rm -rf "$machines"' EXIT
bash scripts/instant-machines.sh "$machines" >/dev/null
export KELVRA_MACHINES_DIR=$machines
cd tests/e2e
[ -d node_modules ] || npm ci --no-audit --no-fund --loglevel=error
node tools/startup-bench.js "${1:-5}"
