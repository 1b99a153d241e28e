#!/bin/sh
# Builds the library and every test binary, then runs all tests.
set -eu
cd "$(dirname "$0")/.."
./scripts/deps.sh
BUILD=${BUILD_DIR:-build}
JOBS=$(nproc 2>/dev/null || echo 4)
cmake -S . -B "$BUILD" -DZEX_BUILD_TESTS=ON -DZEX_WERROR=ON >/dev/null
cmake --build "$BUILD" -j "$JOBS"
cd "$BUILD"
ctest -j "$JOBS" --output-on-failure --timeout 900
