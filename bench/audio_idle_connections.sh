#!/usr/bin/env bash
# The page's audio request while a local client holds 300 idle connections to the loopback
# audio server (silent ones, request heads sent in part, kept-alive ones after an answer):
# the time from connect to the whole answer of the page's request, 20 times, as median and
# largest (goal: below 100 ms). Run: BUILD=build bash bench/audio_idle_connections.sh
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
IDLE=${IDLE:-300}
work=$(mktemp -d)
server=""
. bench/lib/processes.sh
cleanup() { stop_process "$server"; rm -rf "$work"; }
trap cleanup EXIT
mkdir -p "$work/library/audio/left"
head -c 100000 /dev/urandom > "$work/library/audio/left/m_left.mp3"
start_audio_server "$work"
python3 - "$port" "$IDLE" <<'PY'
import socket, statistics, sys, time
port, idle = int(sys.argv[1]), int(sys.argv[2])
held = []
for i in range(idle):
    s = socket.create_connection(("127.0.0.1", port))
    kind = i % 3
    if kind == 1:
        s.sendall(b"GET /audio/left/m_left.mp3 HTTP/1.1\r\nHost:")
    elif kind == 2:
        s.sendall(b"GET /audio/left/m_left.mp3 HTTP/1.1\r\nHost: x\r\nRange: bytes=0-9\r\n\r\n")
        s.settimeout(10)
        s.recv(4096)
    held.append(s)
times = []
for _ in range(20):
    start = time.perf_counter()
    page = socket.create_connection(("127.0.0.1", port))
    page.settimeout(60)
    page.sendall(b"GET /audio/left/m_left.mp3 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")
    answer = b""
    while chunk := page.recv(65536):
        answer += chunk
    page.close()
    times.append((time.perf_counter() - start) * 1000)
    assert answer.startswith(b"HTTP/1.1 200") and len(answer) > 100000, answer[:80]
    # The idle client keeps its connections: it opens new ones in place of those closed.
    for i, s in enumerate(held):
        try:
            s.setblocking(False)
            if s.recv(1, socket.MSG_PEEK) == b"":
                raise ConnectionError
        except BlockingIOError:
            continue
        except OSError:
            pass
        s.close()
        held[i] = socket.create_connection(("127.0.0.1", port))
print(f"page request with {idle} idle connections held: median {statistics.median(times):.1f} ms, "
      f"largest {max(times):.1f} ms over {len(times)} requests (goal < 100 ms)")
PY
echo "load: $(uptime)"
