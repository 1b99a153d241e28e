#!/bin/sh
# Builds the library and every test binary, then runs all tests; then the same
# tests once more under AddressSanitizer and UndefinedBehaviorSanitizer, in a
# build directory of their own, with the round-trip fuzz driver running about
# a minute over its seeds and reproducers there (SANITIZE=0 leaves that run
# out, FUZZ_SECONDS=0 leaves out the fuzz run).
set -eu
cd "$(dirname "$0")/.."
./scripts/deps.sh
BUILD=${BUILD_DIR:-build}
JOBS=$(nproc 2>/dev/null || echo 4)
cmake -S . -B "$BUILD" -DZEX_BUILD_TESTS=ON -DZEX_WERROR=ON >/dev/null
cmake --build "$BUILD" -j "$JOBS"
ctest --test-dir "$BUILD" -j "$JOBS" --output-on-failure --timeout 900

if [ "${SANITIZE:-1}" != 0 ]; then
  SAN=${SAN_BUILD_DIR:-build-san}
  FUZZ_SECONDS=${FUZZ_SECONDS:-60}
  cmake -S . -B "$SAN" -DZEX_BUILD_TESTS=ON -DZEX_SANITIZE=ON -DZEX_FUZZ_SECONDS="$FUZZ_SECONDS" >/dev/null
  cmake --build "$SAN" -j "$JOBS"
  # The first report stops the test binary and fails its test. Tests of
  # allocation failures ask for more than there is: the allocator answers
  # null as the C library's does. The leak scanner is off: it cannot follow
  # the pointers that packed records hold at odd offsets, so every element
  # still in use looks lost to it; the round-trip tests measure instead that
  # commit cycles hold no more memory.
  EXCLUDE=
  [ "$FUZZ_SECONDS" = 0 ] && EXCLUDE='^fuzz_roundtrip$'
  ASAN_OPTIONS=halt_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1:allocator_may_return_null=1:detect_leaks=0 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir "$SAN" -j "$JOBS" --output-on-failure --timeout 900 ${EXCLUDE:+-E "$EXCLUDE"}
fi
