# Sourced by the benchmarks that start servers of their own.
#   stop_process PID [GRACE_SECONDS]: ends a child process for good and reaps it: TERM, then
#   KILL when it has not exited within GRACE_SECONDS (5 by default). A background job of a
#   script starts with SIGINT ignored, so INT alone may never end it (Python's http.server
#   keeps running); a plain `wait` on such a process would wait forever.
#   free_port: prints a loopback port that is free now.
#   wait_listening PORT: waits (10 s at the most) until something listens on the port.
#   start_audio_server DIR: the station's audio server for resource folder DIR on a free port,
#   in the background (its errors in DIR/server.log); sets `server` (its PID) and `port`, and
#   returns once it listens.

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

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

wait_listening() {
  for _ in $(seq 200); do (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null && return 0; sleep 0.05; done
  return 1
}

start_audio_server() {
  port=$(free_port)
  KELVRA_RESOURCE_DIR="$1" "$BUILD/kelvra-cli" serve-audio --port "$port" 2>"$1/server.log" &
  server=$!
  wait_listening "$port"
}
