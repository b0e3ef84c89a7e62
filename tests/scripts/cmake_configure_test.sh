#!/usr/bin/env bash
# scripts/lib/cmake-configure.sh: a failing configure shows CMake's own output (its error
# and the lines before it) and fails; a working one stays quiet.
set -uo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

out=$(bash "$repo/scripts/lib/cmake-configure.sh" "$work/bad" -DKELVRA_DEPLOYMENT=no-such-deployment \
  -DKELVRA_BUILD_SHELL=OFF -DKELVRA_BUILD_BENCH=OFF 2>&1)
status=$?
[ "$status" != 0 ] || fail "a failed configure reported success"
grep -q 'missing deployment settings' <<<"$out" && grep -q 'deployment.no-such-deployment.json' <<<"$out" || fail "the error is not shown: $out"
grep -q -- '-- ' <<<"$out" || fail "CMake's progress lines before the error are not shown: $out"
echo "cmake-configure: OK"
