#!/usr/bin/env bash
# The window shell under Xvfb and openbox: the smoke test with the test page set.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=${BUILD:-build}
if [ ! -x "$BUILD/kelvra-test-pages" ]; then
  echo "shell: $BUILD/kelvra-test-pages is missing (built with the shell by 'make build')" >&2
  exit 1
fi
bash tests/shell/smoke.sh "$BUILD/kelvra-test-pages"
# The program driven through WebKitWebDriver is covered by the end-to-end suite;
# tests/shell/webdriver_check.py checks the automation mode alone when run by hand.
