#!/bin/sh
# Builds the library and every test binary, then runs all tests; then builds
# the fuzz driver with the sanitizers and runs it for about a minute over its
# seeds and reproducers (FUZZ_SECONDS=0 skips that run).
set -eu
cd "$(dirname "$0")/.."
./scripts/deps.sh
BUILD=${BUILD_DIR:-build}
JOBS=$(nproc 2>/dev/null || echo 4)
cmake -S . -B "$BUILD" -DZEX_BUILD_TESTS=ON >/dev/null
cmake --build "$BUILD" -j "$JOBS"
(cd "$BUILD" && ctest -j "$JOBS" --output-on-failure --timeout 900)

FUZZ_SECONDS=${FUZZ_SECONDS:-60}
if [ "$FUZZ_SECONDS" != 0 ]; then
    SAN=${SAN_BUILD_DIR:-build-san}
    cmake -S . -B "$SAN" -DZEX_BUILD_TESTS=ON -DZEX_SANITIZE=ON -DZEX_FUZZ_SECONDS="$FUZZ_SECONDS" >/dev/null
    cmake --build "$SAN" -j "$JOBS" --target zex_fuzz
    (cd "$SAN" && ctest -R '^fuzz_roundtrip$' --output-on-failure --timeout 900)
fi
