# Sourced by the shell's Xvfb scripts: starts Xvfb (1920x1080) and openbox on a free
# display and stops both (by their PIDs) on exit. Sets DISPLAY and XVFB_PIDS.
XVFB_PIDS=()
xvfb_stop() {
  for pid in "${XVFB_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${XVFB_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
}
xvfb_start() {
  local tmp
  tmp=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$tmp" >/dev/null 2>&1 &
  XVFB_PIDS+=($!)
  for _ in $(seq 100); do [ -s "$tmp" ] && break; sleep 0.05; done
  export DISPLAY=":$(tr -d '\n' <"$tmp")"
  rm -f "$tmp"
  if [ "${1:-openbox}" = openbox ]; then
    openbox --sm-disable >/dev/null 2>&1 &
    XVFB_PIDS+=($!)
    for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.05; done
  fi
}
