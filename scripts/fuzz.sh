#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan/UBSan) and runs each on its seed corpus.
#   scripts/fuzz.sh --runs N [--seed S]   deterministic (CI): every seed input, then N generated
#                                         inputs from a fixed seed; the same inputs on every run
#   scripts/fuzz.sh [seconds]             exploration for a developer: a fresh seed each run
# A failure prints the fuzzer's report and keeps the input that failed under $BUILD_FUZZ/failures/.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_FUZZ=${BUILD_FUZZ:-build-fuzz}

runs="" seed=1 seconds=60
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=${2:?--runs needs a count}; shift 2 ;;
    --seed) seed=${2:?--seed needs a number}; shift 2 ;;
    *) seconds=$1; shift ;;
  esac
done
if [ -n "$runs" ]; then
  # A generous per-input limit: a loaded machine must not turn a slow input into a failure.
  limit=(-runs="$runs" -seed="$seed" -timeout=60)
else
  limit=(-max_total_time="$seconds" -timeout=10)
fi

# Line tables (-g1) are enough for the file and line of each frame of a report.
CC=clang CXX=clang++ bash scripts/lib/cmake-configure.sh "$BUILD_FUZZ" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DKELVRA_FUZZ=ON \
  -DKELVRA_SANITIZE=ON -DKELVRA_BUILD_SHELL=OFF -DKELVRA_BUILD_BENCH=OFF
targets=$(for src in fuzz/*.cpp; do basename "$src" .cpp; done)
if ! cmake --build "$BUILD_FUZZ" -j"$(nproc)" --target $targets >"$BUILD_FUZZ/build.log" 2>&1; then
  echo "fuzz: building the targets failed:" >&2
  grep -E -B2 -A12 'error|Error' "$BUILD_FUZZ/build.log" | head -n 150 >&2 || tail -n 80 "$BUILD_FUZZ/build.log" >&2
  exit 1
fi

for src in fuzz/*.cpp; do
  [ -e "$src" ] || continue
  name=$(basename "$src" .cpp)
  corpus="fuzz/corpus/$name"
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  echo "fuzz: $name (${limit[*]})"
  status=0
  # One process, no forks or jobs: with a fixed seed the inputs are the same on every run.
  "$BUILD_FUZZ/$name" "${limit[@]}" -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/" "$work" >"$work.log" 2>&1 || status=$?
  grep -E 'stat::number_of_executed_units|ERROR|SUMMARY|Done' "$work.log" || true
  if [ "$status" != 0 ]; then
    tail -n 60 "$work.log"
    mkdir -p "$BUILD_FUZZ/failures"
    for input in "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-*; do
      [ -e "$input" ] || continue
      cp "$input" "$BUILD_FUZZ/failures/$name-$(basename "$input")"
      echo "fuzz: the failing input is kept as $BUILD_FUZZ/failures/$name-$(basename "$input")"
    done
  fi
  rm -f "$work.log"
  rm -rf "$work"
  if [ "$status" != 0 ]; then echo "fuzz: $name FAILED"; exit 1; fi
done
