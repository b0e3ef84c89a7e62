# Sourced by the test runners: times each suite (wall clock and CPU) and prints the table.
#   suite <name> <command...>   runs one suite and records its times; its status is the suite's
#   report_suites [title]       prints the recorded times
suite_timings=()

suite() {
  local name=$1 started cpu_before cpu_after status=0
  shift
  echo "== $name"
  started=$(date +%s)
  cpu_before=$(awk '{print $14+$15+$16+$17}' /proc/$$/stat)
  "$@" || status=$?
  cpu_after=$(awk '{print $14+$15+$16+$17}' /proc/$$/stat)
  suite_timings+=("$(printf '%-58s %5d s wall %6d s CPU%s' "$name" $(($(date +%s) - started)) \
    $(((cpu_after - cpu_before) / $(getconf CLK_TCK))) "$([ "$status" = 0 ] || echo ", FAILED")")")
  return "$status"
}

report_suites() {
  echo "== time per suite${1:+ ($1)}"
  [ ${#suite_timings[@]} = 0 ] || printf '%s\n' "${suite_timings[@]}"
}
