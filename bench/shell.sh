#!/usr/bin/env bash
# Start-up time and memory of the GUI program under Xvfb: median of 5 runs.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
python3 bench/shell_startup.py --runs "${RUNS:-5}" --binary "$BUILD/kelvra"
