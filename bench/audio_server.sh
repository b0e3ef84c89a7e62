#!/usr/bin/env bash
# Load on the loopback audio server: wrk, 64 connections for 20 s on a 2 MB file, without
# and with Range headers; prints requests per second, errors, wrong statuses and the
# server's peak memory (VmHWM). Run: BUILD=build bash bench/audio_server.sh
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
SECONDS_EACH=${SECONDS_EACH:-20}
command -v wrk >/dev/null || { echo "audio_server bench: wrk is missing (scripts/install-deps.sh)" >&2; exit 1; }
work=$(mktemp -d)
server=""
cleanup() { [ -n "$server" ] && kill -INT "$server" 2>/dev/null && wait "$server" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
mkdir -p "$work/library/audio"
head -c 2097152 /dev/urandom > "$work/library/audio/clip.mp3"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
KELVRA_RESOURCE_DIR="$work" "$BUILD/kelvra-cli" serve-audio --port "$port" 2>"$work/server.log" &
server=$!
for _ in $(seq 100); do (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break; sleep 0.05; done
url="http://127.0.0.1:$port/audio/clip.mp3"

# Counts answers that are not 200 (wrk's own count covers only non-2xx/3xx).
cat > "$work/whole.lua" <<'LUA'
local wrong = 0
response = function(status) if status ~= 200 then wrong = wrong + 1 end end
done = function() io.write(string.format("wrong statuses: %d\n", wrong)) end
LUA
echo "-- whole file, 64 connections, ${SECONDS_EACH} s"
wrk -t2 -c64 -d"${SECONDS_EACH}s" --timeout 10s -s "$work/whole.lua" "$url" | grep -E "Requests/sec|Transfer/sec|Socket errors|Non-2xx|wrong statuses|requests in"
echo "-- single byte ranges, 64 connections, ${SECONDS_EACH} s"
wrk -t2 -c64 -d"${SECONDS_EACH}s" --timeout 10s -s bench/wrk_range.lua "$url" | grep -E "Requests/sec|Transfer/sec|Socket errors|Non-2xx|wrong statuses|requests in"
echo "server peak memory: $(grep VmHWM /proc/$server/status | awk '{print $2, $3}')"
