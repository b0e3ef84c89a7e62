# Sourced by scripts/run-tests.sh: one command run alongside the caller's own work, with a bound,
# its output kept in a file.
#   start_side_lane LIMIT_S LOG command...   starts it; sets side_lane (its PID)
#   finish_side_lane                          waits for it (within its bound), prints its output;
#                                             its status is the command's (124: ran past LIMIT_S)
#   stop_side_lane                            ends it and all it started, prints its output so far
# `timeout` leads a process group of its own, so ending that group ends the command's children
# too; after the TERM, anything still running gets a KILL 30 s later.
side_lane="" side_lane_log="" side_lane_limit=""

start_side_lane() {
  side_lane_limit=$1 side_lane_log=$2
  shift 2
  timeout --kill-after=30 "$side_lane_limit" "$@" >"$side_lane_log" 2>&1 </dev/null &
  side_lane=$!
}

finish_side_lane() {
  local status=0
  [ -n "$side_lane" ] || return 0
  wait "$side_lane" || status=$?
  side_lane=""
  cat "$side_lane_log"
  case "$status" in
    0) ;;
    124|137) echo "side lane: ran past its bound of $side_lane_limit s and was ended" ;;
    *) echo "side lane: failed (status $status)" ;;
  esac
  return "$status"
}

stop_side_lane() {
  [ -n "$side_lane" ] || return 0
  # The group exists once `timeout` has started; before that, the PID alone is the lane.
  kill -TERM -- "-$side_lane" 2>/dev/null || kill -TERM "$side_lane" 2>/dev/null || true
  wait "$side_lane" 2>/dev/null || true
  side_lane=""
  echo "side lane: stopped; its output so far:"
  cat "$side_lane_log"
}
