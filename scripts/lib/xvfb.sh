# Sourced: starts a virtual X screen (Xvfb, on a free display number) with the openbox
# window manager, and stops both by their PIDs. Sets DISPLAY. Used by the shell's smoke
# test; xvfb_session_start says why and fails when neither of its tries comes up.
XVFB_SESSION_PIDS=()

xvfb_session_stop() {
  local pid
  for pid in "${XVFB_SESSION_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${XVFB_SESSION_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  XVFB_SESSION_PIDS=()
}

# One try: Xvfb, then openbox until it announces itself on the root window.
xvfb_session_try() {
  local size=$1 number_file openbox_log openbox_pid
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
  openbox_log=$(mktemp)
  openbox --sm-disable >"$openbox_log" 2>&1 &
  openbox_pid=$!
  XVFB_SESSION_PIDS+=("$openbox_pid")
  for _ in $(seq 200); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      rm -f "$openbox_log"
      return 0
    fi
    kill -0 "$openbox_pid" 2>/dev/null || break  # it ended: this screen will not get it
    sleep 0.05
  done
  echo "openbox did not start on $DISPLAY: $(tail -c 500 "$openbox_log")" >&2
  rm -f "$openbox_log"
  return 1
}

# xvfb_session_start [WIDTHxHEIGHT]
# Now and then openbox ends at once on a fresh screen; each further try takes a fresh one.
xvfb_session_start() {
  local size=${1:-1920x1080} try
  for try in 1 2 3; do
    xvfb_session_try "$size" && return 0
    xvfb_session_stop
  done
  return 1
}
