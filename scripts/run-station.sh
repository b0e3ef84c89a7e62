#!/usr/bin/env bash
# The demo: the station on a sample machine, with the local gateway stand-in.
#   scripts/run-station.sh [MACHINE]        (make run MACHINE=...; default intel-t2-mbp16)
# Starts tools/gateway-sim, then build/kelvra with the sample machine's recorded tools first
# on the search path and a fresh resource folder; stops the stand-in when the station quits.
# Without a display it runs the station under Xvfb, writes screenshots of every window
# (splash first, then main, its product and software dialogs and its minimum size) into a
# folder that it names, and quits.
# Variables: BUILD (build folder, default build), SCREENSHOTS (the folder for headless
# screenshots), MAIN_WAIT (seconds to wait for the main window when headless, default 15).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
. scripts/lib/xvfb.sh

machine=${1:-${MACHINE:-intel-t2-mbp16}}
build=$(realpath -m "${BUILD:-build}")
program="$build/kelvra"
machine_bin="$root/samples/machines/$machine/bin"

fail() { echo "run-station: $*" >&2; exit 1; }
[ -x "$program" ] || fail "$program is missing: run 'make run' (it builds first)"
if [ ! -d "$machine_bin" ]; then
  known=$(ls samples/machines 2>/dev/null | tr '\n' ' ')
  fail "no sample machine '$machine' (known: ${known:-none})"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/kelvra-run.XXXXXX")
resources="$work/resources"
mkdir -p "$resources"
bash scripts/install-audio.sh "$resources" >/dev/null  # the sound tests' clips, served on 127.0.0.1:3031
gateway_pid=""
station_pid=""
stop_pid() {  # stop_pid PID: ends a process this script started, and waits for it
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
finish() {
  local status=$?
  set +e
  stop_pid "$station_pid"
  stop_pid "$gateway_pid"
  xvfb_session_stop
  echo "run-station: stopped; resource folder and logs: $work"
  exit "$status"
}
trap finish EXIT
trap 'exit 130' INT TERM

wait_for() {  # wait_for SECONDS COMMAND...
  local end=$((SECONDS + $1)); shift
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}

# The macOS version the sample machine's recordings report (the page's OS facts follow it).
machine_os_version() {
  local recording="samples/machines/$machine/outputs/system_profiler__SPSoftwareDataType__-xml" version=""
  if [ -f "$recording" ]; then
    version=$(grep -A1 '<key>os_version</key>' "$recording" |
      sed -n 's/.*<string>[^0-9]*\([0-9][0-9.]*\).*/\1/p' | head -n 1) || true
  fi
  echo "${version:-14.5}"
}

# The gateway stand-in, on the port the build's deployment settings name.
node tools/gateway-sim/src/main.js >"$work/gateway-sim.log" 2>&1 &
gateway_pid=$!
if ! wait_for 15 grep -q 'listening on' "$work/gateway-sim.log"; then
  cat "$work/gateway-sim.log" >&2
  fail "the gateway stand-in did not start (is its port taken by another run?)"
fi
echo "run-station: $(sed -n 's/^\[gateway-sim\] //p' "$work/gateway-sim.log" | head -n 1)"

headless=0
if [ -z "${DISPLAY:-}" ]; then
  headless=1
  xvfb_session_start 1920x1080 || fail "cannot start Xvfb"
  echo "run-station: no display; running under Xvfb on $DISPLAY"
fi

os_version=$(machine_os_version)
echo "run-station: station on sample machine '$machine', macOS $os_version (resource folder $resources)"
PATH="$machine_bin:$PATH" KELVRA_TOOL_DIR="$machine_bin" KELVRA_RESOURCE_DIR="$resources" \
  KELVRA_OS_TYPE=Darwin KELVRA_OS_VERSION="$os_version" \
  "$program" >"$work/station.out" 2>&1 &
station_pid=$!

if [ "$headless" = 0 ]; then
  echo "run-station: quit the station to end the demo (its output: $work/station.out)"
  set +e
  wait "$station_pid"
  status=$?
  set -e
  station_pid=""
  exit "$status"
fi

shots=${SCREENSHOTS:-$build/screenshots/run-$machine-$(date +%Y%m%d-%H%M%S)}
mkdir -p "$shots"
visible() { bash scripts/lib/window-shots.sh --list 2>/dev/null | grep -qx "$1 visible"; }
running() { kill -0 "$station_pid" 2>/dev/null; }

if ! wait_for 30 visible splashscreen; then
  running || fail "the station ended at start: $(tail -n 5 "$work/station.out")"
  echo "run-station: the splash window did not show within 30 s" >&2
fi
sleep 0.3  # let the splash paint (the main page ends the splash phase a second after it shows)
bash scripts/lib/window-shots.sh "$shots" 1-start- >"$shots/1-start.txt"
if wait_for "${MAIN_WAIT:-15}" visible main; then
  sleep 3  # let the main page render its facts, product and items
  bash scripts/lib/window-shots.sh "$shots" 2-main- >"$shots/2-main.txt"
  bash scripts/lib/main-tour.sh "$shots" || echo "run-station: the main window's tour did not finish" >&2
else
  echo "run-station: the main window did not show within ${MAIN_WAIT:-15} s" >&2
  bash scripts/lib/window-shots.sh "$shots" 2-late- >"$shots/2-late.txt"
fi
running || fail "the station ended early: $(tail -n 5 "$work/station.out")"
echo "run-station: screenshots of every window in $shots:"
(cd "$shots" && ls -1 ./*.png | sed 's|^\./|  |')
