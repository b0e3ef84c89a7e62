#!/usr/bin/env bash
# The core (without the X11 screen capture) and its unit tests compiled with clang and libc++,
# the compiler and C++ library of macOS, into build-portable/: what builds here this way
# leans on no GNU-only library extension. Compiled only, not linked or run (the packaged
# libraries the core uses are built for libstdc++). See docs/porting-macos.md.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD_PORTABLE:-build-portable}
JOBS=${JOBS:-$(nproc)}
started=$(date +%s)
# Debian's Boost 1.74 (Asio) still names std::result_of, which libc++ leaves out of C++20
# unless asked for it.
bash scripts/lib/cmake-configure.sh "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ "-DCMAKE_CXX_FLAGS=-stdlib=libc++ -D_LIBCPP_ENABLE_CXX20_REMOVED_TYPE_TRAITS" \
  -DKELVRA_PORTABLE_CHECK=ON \
  -DKELVRA_BUILD_SHELL=OFF -DKELVRA_BUILD_BENCH=OFF
cmake --build "$BUILD" -j"$JOBS" --target kelvra_portable_check -- ${KEEP_GOING:+-k}
echo "check-portable: the core and its unit tests compile with clang and libc++ ($(($(date +%s) - started)) s)"
