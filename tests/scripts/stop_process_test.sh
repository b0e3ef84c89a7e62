#!/usr/bin/env bash
# bench/lib/processes.sh: stop_process ends and reaps a background job that ignores SIGINT
# (as every background job of a script does: Python's http.server then never sees an
# INT), and one that ignores TERM as well.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
. "$repo/bench/lib/processes.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }

python3 -c 'import signal, time
signal.signal(signal.SIGINT, signal.SIG_IGN)
print("ready", flush=True)
time.sleep(600)' >/dev/null &
ignores_int=$!
bash -c 'trap "" INT TERM; while :; do sleep 0.2; done' &
ignores_term=$!
sleep 0.5

stop_process "$ignores_int"
process_exited "$ignores_int" || fail "a job that ignores INT was not ended"
[ ! -e "/proc/$ignores_int" ] || fail "the ended job was not reaped"
stop_process "$ignores_term" 1
process_exited "$ignores_term" || fail "a job that ignores TERM was not ended"
[ ! -e "/proc/$ignores_term" ] || fail "the killed job was not reaped"
stop_process ""  # nothing started: nothing to do
echo "stop_process: ok"
