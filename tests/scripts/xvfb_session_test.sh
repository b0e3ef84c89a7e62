#!/usr/bin/env bash
# scripts/lib/xvfb.sh: when openbox ends at once on the first screen, the session takes a
# fresh screen and comes up; when it never starts, the start fails naming openbox's output.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
. "$repo/scripts/lib/xvfb.sh"
fail() { echo "FAIL: $*" >&2; xvfb_session_stop; exit 1; }
work=$(mktemp -d)
trap 'xvfb_session_stop; rm -rf "$work"' EXIT
real_openbox=$(command -v openbox)

# An openbox that dies on its first start only.
cat >"$work/openbox" <<SH
#!/usr/bin/env bash
if [ ! -e "$work/started-once" ]; then touch "$work/started-once"; echo "cannot open display" >&2; exit 1; fi
exec "$real_openbox" "\$@"
SH
chmod +x "$work/openbox"
PATH="$work:$PATH" xvfb_session_start 640x480 2>"$work/err" || fail "no screen after openbox ended once: $(cat "$work/err")"
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "no window manager on $DISPLAY"
xvfb_session_stop

# An openbox that never starts: three tries, then a failure that says why.
printf '#!/bin/sh\necho "no openbox here" >&2\nexit 1\n' >"$work/openbox"
if PATH="$work:$PATH" xvfb_session_start 640x480 2>"$work/err"; then fail "a session without a window manager came up"; fi
[ "$(grep -c 'no openbox here' "$work/err")" = 3 ] || fail "expected three tries naming openbox's output: $(cat "$work/err")"
echo "xvfb session: OK"
