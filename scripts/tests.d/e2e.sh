#!/usr/bin/env bash
# End-to-end tests: the real `kelvra` program under Xvfb and openbox, driven through
# WebKitWebDriver, against tools/gateway-sim and the sample machines. Every test starts and
# ends what it needs itself. Failure screenshots and log tails: $BUILD/e2e-artifacts/.
set -euo pipefail
cd "$(dirname "$0")/../.."
export BUILD=${BUILD:-build}

if [ ! -x "$BUILD/kelvra" ]; then
  if [ -f cmake/shell.cmake ]; then
    echo "e2e: $BUILD/kelvra is missing: build first (make build)" >&2
    exit 1
  fi
  echo "e2e: skipped: this tree has no window shell yet"
  exit 0
fi
for tool in Xvfb openbox WebKitWebDriver xdotool xprop xwininfo zbarimg; do
  command -v "$tool" >/dev/null || { echo "e2e: $tool is missing: run scripts/install-deps.sh" >&2; exit 1; }
done

# The gateway stand-in listens on a fixed port (the dev deployment's), so two runs on one machine
# take turns: a second run waits for the first, at most KELVRA_E2E_LOCK_WAIT_S seconds
# (40 minutes unless set).
lock=${KELVRA_E2E_LOCK:-/tmp/kelvra-e2e.lock}
exec 9>"$lock"
wait_s=${KELVRA_E2E_LOCK_WAIT_S:-2400}
flock -w "$wait_s" 9 || { echo "e2e: another end-to-end run held $lock for $wait_s s" >&2; exit 1; }

rm -rf "$(realpath -m "$BUILD")/e2e-artifacts"
. scripts/lib/npm.sh
npm_ci_if_changed tests/e2e
cd tests/e2e
started=$(date +%s)
status=0
npm test --silent || status=$?
echo "e2e: $(($(date +%s) - started)) s"
exit "$status"
