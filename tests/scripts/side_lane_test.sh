#!/usr/bin/env bash
# scripts/lib/side_lane.sh: the lane hands over its output and its status, is ended at its bound,
# and stopping it ends what it started as well.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
. "$repo/scripts/lib/side_lane.sh"
. "$repo/bench/lib/processes.sh"
work=$(mktemp -d)
trap 'stop_side_lane >/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The lane is this shell's child: it is waited for here, not in a subshell.
start_side_lane 60 "$work/log" bash -c 'echo all 4 passed'
finish_side_lane >"$work/out" || fail "a lane that succeeded failed"
[ "$(cat "$work/out")" = "all 4 passed" ] || fail "a lane's output was not shown: $(cat "$work/out")"

status=0
start_side_lane 60 "$work/log" bash -c 'echo checked 12 files; exit 3'
finish_side_lane >"$work/out" || status=$?
out=$(cat "$work/out")
[ "$status" = 3 ] || fail "a failing lane ended with status $status, not its own 3"
grep -q "checked 12 files" <<<"$out" || fail "a failing lane's output was not shown"

status=0
start_side_lane 1 "$work/log" sleep 60
finish_side_lane >"$work/out" || status=$?
out=$(cat "$work/out")
[ "$status" = 124 ] || fail "a lane past its bound ended with status $status"
grep -q "ran past its bound of 1 s" <<<"$out" || fail "a lane past its bound was not reported"

# Stopping: a process the lane started ends with it.
start_side_lane 600 "$work/log" bash -c "sleep 300 & echo \$! >'$work/grandchild'; wait"
for _ in $(seq 100); do [ -s "$work/grandchild" ] && break; sleep 0.05; done
grandchild=$(cat "$work/grandchild" 2>/dev/null) || fail "the lane did not start within 5 s"
stop_side_lane >"$work/out"
out=$(cat "$work/out")
grep -q "stopped" <<<"$out" || fail "stopping the lane was not reported"
for _ in $(seq 100); do process_exited "$grandchild" && break; sleep 0.05; done
process_exited "$grandchild" || fail "a process the lane started outlived the lane"
[ -z "$side_lane" ] || fail "the lane was still recorded after it stopped"
echo "side lane: ok"
