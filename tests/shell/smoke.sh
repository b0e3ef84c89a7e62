#!/usr/bin/env bash
# Smoke test of the window shell under Xvfb and openbox, with the test page set:
# start-up (splash shown, main hidden but running), close_splashscreen, commands and
# their rejections, files and HTTP inside and outside their scopes, a run-time window
# with its options, events to every window and to one, an answer later than WebKit keeps
# its reply context (13 s), and a clean quit.
# Usage: tests/shell/smoke.sh [path/to/kelvra-test-pages]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$(realpath "${1:-$here/../../build/kelvra-test-pages}")
# Built with the program: notes replies made in a JS context that WebKit had let go.
probe="$(dirname "$bin")/libkelvra_reply_context_probe.so"
. "$here/../../scripts/lib/xvfb.sh"

work=$(mktemp -d)
app_pid=""
echo_pid=""
finish() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$echo_pid" ] && kill "$echo_pid" 2>/dev/null || true
  xvfb_session_stop
  if [ "${KEEP_WORK:-0}" = 1 ]; then echo "work folder: $work"; else rm -rf "$work"; fi
}
trap finish EXIT
fail() {
  echo "smoke: FAIL: $*" >&2
  echo "--- program output" >&2
  tail -n 40 "$work/app.out" >&2 || true
  exit 1
}
wait_for() {  # wait_for <seconds> <command...>
  local limit=$1; shift
  for _ in $(seq $((limit * 20))); do "$@" && return 0; sleep 0.05; done
  return 1
}

[ -f "$probe" ] || fail "$probe is missing (built with the shell)"
xvfb_session_start 1920x1080 || fail "no virtual screen"
python3 "$here/echo_server.py" "$work/requests.jsonl" "$work/port" &
echo_pid=$!
wait_for 5 test -s "$work/port" || fail "echo server did not start"
port=$(cat "$work/port")

res="$work/resources"
mkdir -p "$res/smoke" "$work/outside"
echo "secret" >"$work/outside/secret.txt"
echo "outside" >"$work/outside.txt"
ln -s "$work/outside" "$res/smoke/link-out"
echo "{\"httpPort\": $port}" >"$res/smoke/plan.json"

KELVRA_RESOURCE_DIR="$res" XDG_DATA_HOME="$work/xdg" KELVRA_OS_TYPE=Darwin KELVRA_OS_VERSION=14.5 \
  LD_PRELOAD="$probe" KELVRA_REPLY_PROBE_FILE="$work/reply-probe.txt" \
  "$bin" >"$work/app.out" 2>&1 &
app_pid=$!

# Right after start: the splash is on screen, main exists hidden and its page already runs.
wait_for 20 test -s "$res/smoke/started.json" || fail "main page script did not run"
# The page waits for "go": the splash shown and main made (hidden) stay so until then.
python3 "$here/x11_windows.py" --until 'w["splashscreen"]["viewable"] and "main" in w' >"$work/windows-start.json"
touch "$res/smoke/go"
wait_for 90 test -s "$res/smoke/result.json" || fail "no result from the main page"
# The windows once the page's steps are on screen: the splash gone, main and the run-time
# window shown, the latter kept above (read until so, or for 20 s: the checks tell what was seen).
python3 "$here/x11_windows.py" --until \
  '"splashscreen" not in w and w["main"]["viewable"] and w["inspection"]["viewable"] and w["inspection"]["above"] and w["inspection"]["width"] == 1920' \
  >"$work/windows-running.json"

# The user cannot make main smaller than its minimum size.
main_id=$(python3 -c 'import json,sys; print([w["id"] for w in json.load(open(sys.argv[1])) if w["role"]=="main"][0])' \
  "$work/windows-running.json")
timeout 15 xdotool windowsize "$main_id" 500 400
# Read once the size has changed at all (to the minimum, or wrongly below it).
python3 "$here/x11_windows.py" --until '(w["main"]["width"], w["main"]["height"]) != (1280, 800)' >"$work/windows-shrunk.json"

touch "$res/smoke/quit"
wait_for 20 bash -c "! kill -0 $app_pid 2>/dev/null" || fail "the program did not quit after its last window closed"
set +e
wait "$app_pid"
status=$?
set -e
app_pid=""
[ "$status" = 0 ] || fail "exit status $status"

python3 "$here/check_smoke.py" "$work" || fail "checks failed"
echo "smoke: OK"
