#!/usr/bin/env bash
# Load on the loopback audio server: wrk, 64 connections for 20 s on a 2 MB file, without
# and with Range headers; prints requests per second, errors, wrong statuses and the
# server's peak memory (VmHWM). Then the same file side by side with Python's own
# http.server, 16 connections each, in the same run: bytes per second of both and their
# ratio (the goal: at least twice Python's), once with wrk and once with bench_http_drain,
# a client that does not copy the bodies. Run: BUILD=build bash bench/audio_server.sh
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
SECONDS_EACH=${SECONDS_EACH:-20}
command -v wrk >/dev/null || { echo "audio_server bench: wrk is missing (scripts/install-deps.sh)" >&2; exit 1; }
work=$(mktemp -d)
server=""
python_server=""
. bench/lib/processes.sh
cleanup() { stop_process "$server"; stop_process "$python_server"; rm -rf "$work"; }
trap cleanup EXIT
mkdir -p "$work/library/audio"
head -c 2097152 /dev/urandom > "$work/library/audio/clip.mp3"
start_audio_server "$work"
url="http://127.0.0.1:$port/audio/clip.mp3"

# Prints the bytes received per second and per answer. No `response` callback: with one,
# wrk gathers every 2 MB body and copies it into Lua, which makes the client the bottleneck
# (about ten times fewer answers). Error statuses show in wrk's "Non-2xx or 3xx" line; a
# whole-file request without Range has no other 2xx answer.
cat > "$work/whole.lua" <<'LUA'
done = function(summary)
  io.write(string.format("bytes per second: %.0f\n", summary.bytes / (summary.duration / 1e6)))
  io.write(string.format("bytes per answer: %.0f\n", summary.bytes / math.max(summary.requests, 1)))
end
LUA
shown="Requests/sec|Transfer/sec|Socket errors|Non-2xx|wrong statuses|bytes per answer|requests in"
echo "-- whole file, 64 connections, ${SECONDS_EACH} s"
wrk -t2 -c64 -d"${SECONDS_EACH}s" --timeout 10s -s "$work/whole.lua" "$url" | grep -E "$shown"
echo "-- single byte ranges, 64 connections, ${SECONDS_EACH} s"
wrk -t2 -c64 -d"${SECONDS_EACH}s" --timeout 10s -s bench/wrk_range.lua "$url" | grep -E "$shown"
echo "server peak memory: $(grep VmHWM /proc/$server/status | awk '{print $2, $3}')"

# Side by side: the same file from Python's http.server (a thread per connection).
python_port=$(free_port)
# The interpreter itself (not a version-manager shim), so that its PID is the server's.
python=$(python3 -c 'import sys; print(sys.executable)')
"$python" -m http.server "$python_port" --bind 127.0.0.1 --directory "$work/library" >"$work/python.log" 2>&1 &
python_server=$!
wait_listening "$python_port"
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
drain="$BUILD/bench_http_drain"
# client port: 16 connections on the whole file for SECONDS_EACH; the client's lines, with
# one "bytes per second: N".
load() {
  if [ "$1" = wrk ]; then
    wrk -t2 -c16 -d"${SECONDS_EACH}s" --timeout 10s -s "$work/whole.lua" "http://127.0.0.1:$2/audio/clip.mp3"
  else
    "$drain" --port "$2" --path /audio/clip.mp3 --connections 16 --seconds "$SECONDS_EACH" --status 200
  fi
}
# client name port pid -> prints the client's lines and the server's CPU time; sets $rate
# (bytes per second) and $per_cpu (bytes per CPU second of the server).
throughput() {
  local out before after
  before=$(cpu_ticks "$4")
  # bash's `time` gives the client's CPU: near two cores of it shows the client is the limit.
  out=$( { TIMEFORMAT='client CPU: %3U user + %3S system'; time load "$1" "$3"; } 2>&1)
  after=$(cpu_ticks "$4")
  echo "-- $2, client $1: whole file, 16 connections, ${SECONDS_EACH} s"
  grep -E "$shown|answers:|failures:|client CPU" <<<"$out"
  rate=$(awk '/bytes per second/ {print $4}' <<<"$out")
  per_cpu=$(awk -v r="$rate" -v s="$SECONDS_EACH" -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" \
    'BEGIN { printf "%.0f", (t > 0 ? r * s / (t / hz) : 0) }')
  echo "server CPU: $(awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.2f s", t / hz }')"
}
# client description
side_by_side() {
  throughput "$1" "audio server" "$port" "$server"
  local ours=$rate ours_cpu=$per_cpu
  throughput "$1" "python3 http.server" "$python_port" "$python_server"
  awk -v a="$ours" -v b="$rate" -v ac="$ours_cpu" -v bc="$per_cpu" -v c="$2" 'BEGIN {
    printf "side by side, %s: audio server %.2f GB/s, python3 http.server %.2f GB/s, ratio %.2f (goal >= 2)\n", c, a / 1e9, b / 1e9, (b > 0 ? a / b : 0)
    printf "per server CPU second: audio server %.2f GB, python3 http.server %.2f GB, ratio %.2f\n", ac / 1e9, bc / 1e9, (bc > 0 ? ac / bc : 0)
  }'
}
# wrk reads every byte into user space (8 KB per call): on a small machine it needs about
# as much CPU per byte as Python's server, so the client caps both. bench_http_drain drops
# the bodies inside the kernel, which leaves the servers' own costs to compare.
side_by_side wrk "wrk (client copies the bodies)"
if [ -x "$drain" ]; then
  side_by_side drain "bench_http_drain (bodies dropped in the kernel)"
else
  echo "bench_http_drain is missing from $BUILD (built with the benchmarks): no run without body copies"
fi
echo "load: $(uptime)"
