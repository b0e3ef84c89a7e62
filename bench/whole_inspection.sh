#!/usr/bin/env bash
# Whole-inspection benchmark of the real station (Xvfb, WebKitWebDriver, the stand-in) on the
# Intel T2 sample machine with its recorded tool timings: the whole tour with scripted input
# (tests/e2e/lib/tour.js), RUNS times (default 1). Prints per run the wall time (goal under
# 60 s, the pages' own timers included), the processor time of every station process (the
# program, its web processes and the tools it ran) and the PSS peak. Needs make build.
#   bench/whole_inspection.sh [RUNS]
set -euo pipefail
. "$(dirname "$0")/lib/e2e-bench.sh"
run_e2e_bench whole_inspection station-tour.js --machine intel-t2-mbp16 --runs "${1:-1}"
