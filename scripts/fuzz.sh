#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan/UBSan) and runs each for a bounded time
# on its seed corpus: scripts/fuzz.sh [seconds per target]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
BUILD_FUZZ=${BUILD_FUZZ:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$BUILD_FUZZ" -DCMAKE_BUILD_TYPE=Debug -DKELVRA_FUZZ=ON -DKELVRA_SANITIZE=ON \
  -DKELVRA_BUILD_SHELL=OFF -DKELVRA_BUILD_BENCH=OFF >/dev/null
targets=$(for src in fuzz/*.cpp; do basename "$src" .cpp; done)
cmake --build "$BUILD_FUZZ" -j"$(nproc)" --target $targets >/dev/null
for src in fuzz/*.cpp; do
  [ -e "$src" ] || continue
  name=$(basename "$src" .cpp)
  corpus="fuzz/corpus/$name"
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  echo "fuzz: $name for ${seconds}s"
  status=0
  "$BUILD_FUZZ/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/" "$work" >"$work.log" 2>&1 || status=$?
  grep -E 'stat::number_of_executed_units|ERROR|SUMMARY|Done' "$work.log" || true
  if [ "$status" != 0 ]; then tail -n 60 "$work.log"; fi
  rm -f "$work.log"
  rm -rf "$work"
  if [ "$status" != 0 ]; then echo "fuzz: $name FAILED"; exit 1; fi
done
