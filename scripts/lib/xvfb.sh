# Sourced: starts a virtual X screen (Xvfb, on a free display number) with the openbox
# window manager, and stops both by their PIDs. Sets DISPLAY. Used by the shell's smoke
# test; xvfb_session_start says why and fails when either does not come up.
XVFB_SESSION_PIDS=()

xvfb_session_stop() {
  local pid
  for pid in "${XVFB_SESSION_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${XVFB_SESSION_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  XVFB_SESSION_PIDS=()
}

# xvfb_session_start [WIDTHxHEIGHT]
xvfb_session_start() {
  local size=${1:-1920x1080} number_file
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  local xvfb_pid=$!
  XVFB_SESSION_PIDS+=("$xvfb_pid")
  for _ in $(seq 200); do
    [ -s "$number_file" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break  # it gave up: no need to wait out the time
    sleep 0.05
  done
  if [ ! -s "$number_file" ]; then
    rm -f "$number_file"
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$(tr -d '\n' <"$number_file")"
  rm -f "$number_file"
  openbox --sm-disable >/dev/null 2>&1 &
  XVFB_SESSION_PIDS+=($!)
  for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  echo "openbox did not start on $DISPLAY" >&2
  return 1
}
