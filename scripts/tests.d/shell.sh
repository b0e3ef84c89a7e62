#!/usr/bin/env bash
# The window shell under Xvfb and openbox: the smoke test with the test page set, then
# the program driven through WebKitWebDriver.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=${BUILD:-build}
if [ ! -x "$BUILD/kelvra-test-pages" ]; then
  echo "shell: $BUILD/kelvra-test-pages is missing (built with the shell by 'make build')" >&2
  exit 1
fi
bash tests/shell/smoke.sh "$BUILD/kelvra-test-pages"
(
  . tests/shell/xvfb_session.sh
  trap xvfb_stop EXIT
  xvfb_start openbox
  python3 tests/shell/webdriver_check.py "$BUILD/kelvra-test-pages"
)
