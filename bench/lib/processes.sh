# Sourced by the benchmarks that start servers of their own.
#   stop_process PID [GRACE_SECONDS]: ends a child process for good and reaps it: TERM, then
#   KILL when it has not exited within GRACE_SECONDS (5 by default). A background job of a
#   script starts with SIGINT ignored, so INT alone may never end it (Python's http.server
#   keeps running); a plain `wait` on such a process would wait forever.

# True when PID has exited (gone, or a zombie waiting to be reaped).
process_exited() {
  local stat
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 0
  stat=${stat##*) }
  [ "${stat%% *}" = Z ]
}

stop_process() {
  [ -n "$1" ] || return 0
  kill -TERM "$1" 2>/dev/null || true
  local give_up=$((SECONDS + ${2:-5}))
  while ! process_exited "$1" && [ "$SECONDS" -lt "$give_up" ]; do sleep 0.1; done
  process_exited "$1" || kill -KILL "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
  return 0
}
