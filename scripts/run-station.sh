#!/usr/bin/env bash
# The demo: the station on a sample machine, with the local gateway stand-in.
#   scripts/run-station.sh [MACHINE]        (make run MACHINE=...; default intel-t2-mbp16)
# Starts tools/gateway-sim, then build/kelvra with the sample machine's recorded tools first
# on the search path and a fresh resource folder; stops the stand-in when the station quits.
# Without a display it walks a whole inspection on the machine under Xvfb, driven like an
# inspector through WebDriver (tests/e2e/tools/station-tour.js), leaves a screenshot of every
# window and dialog it passed in a folder that it names, and quits.
# Variables: BUILD (build folder, default build), SCREENSHOTS (the folder for headless
# screenshots), GATEWAY_WAIT (seconds to retry while the stand-in's port is taken, default 120).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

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

if [ -z "${DISPLAY:-}" ]; then
  shots=$(realpath -m "${SCREENSHOTS:-$build/screenshots/run-$machine-$(date +%Y%m%d-%H%M%S)}")
  echo "run-station: no display; a whole inspection on '$machine' under Xvfb, screenshots in $shots"
  cd tests/e2e
  [ -d node_modules ] || npm ci --no-audit --no-fund --loglevel=error
  BUILD="$build" exec node tools/station-tour.js --machine "$machine" --shots "$shots"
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
# Another run may hold that port for a while: a start that finds it taken tries again for
# GATEWAY_WAIT seconds (default 120).
gateway_give_up=$((SECONDS + ${GATEWAY_WAIT:-120}))
while :; do
  node tools/gateway-sim/src/main.js >"$work/gateway-sim.log" 2>&1 &
  gateway_pid=$!
  wait_for 15 grep -q 'listening on' "$work/gateway-sim.log" && break
  stop_pid "$gateway_pid"
  gateway_pid=""
  if ! grep -q EADDRINUSE "$work/gateway-sim.log" || [ "$SECONDS" -ge "$gateway_give_up" ]; then
    cat "$work/gateway-sim.log" >&2
    fail "the gateway stand-in did not start (is its port taken by another run?)"
  fi
  echo "run-station: the gateway stand-in's port is taken; trying again" >&2
  sleep 2
done
echo "run-station: $(sed -n 's/^\[gateway-sim\] //p' "$work/gateway-sim.log" | head -n 1)"

os_version=$(machine_os_version)
echo "run-station: station on sample machine '$machine', macOS $os_version (resource folder $resources)"
PATH="$machine_bin:$PATH" KELVRA_TOOL_DIR="$machine_bin" KELVRA_RESOURCE_DIR="$resources" \
  KELVRA_OS_TYPE=Darwin KELVRA_OS_VERSION="$os_version" \
  "$program" >"$work/station.out" 2>&1 &
station_pid=$!

echo "run-station: quit the station to end the demo (its output: $work/station.out)"
set +e
wait "$station_pid"
status=$?
set -e
station_pid=""
exit "$status"
