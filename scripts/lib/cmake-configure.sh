#!/usr/bin/env bash
# Configures a CMake build folder quietly: scripts/lib/cmake-configure.sh <build dir> [cmake options...]
# CMake's output goes to <build dir>/configure.log; when configuring fails, the whole log is
# shown (its "-- Checking for module ..." lines explain most errors) and the status kept.
set -uo pipefail
build=$1
shift
mkdir -p "$build"
if ! cmake -S "$(dirname "$0")/../.." -B "$build" "$@" >"$build/configure.log" 2>&1; then
  echo "cmake: configuring $build failed; its output ($build/configure.log):" >&2
  cat "$build/configure.log" >&2
  exit 1
fi
