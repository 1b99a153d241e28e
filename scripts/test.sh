#!/bin/sh
# Builds the library and every test binary, then runs all tests; then the same
# tests once more under AddressSanitizer and UndefinedBehaviorSanitizer, in a
# build directory of their own, with the round-trip fuzz driver running about
# a minute over its seeds and reproducers there (SANITIZE=0 leaves that run
# out, FUZZ_SECONDS=0 leaves out the fuzz run). After those tests the
# coverage-guided fuzz target runs for two minutes (scripts/fuzz.sh, built by
# clang 19 with libFuzzer in build-fuzz; LIBFUZZER_SECONDS sets its time, 0
# leaves it out, as SANITIZE=0 does). The options the sanitizer
# tests run with belong to their registration (CMakeLists.txt), so that a
# plain ctest in that build directory runs them the same way.
#
# Then the installed tree is tried as its users meet it: the command-line
# program (scripts/cli-test.sh), a consumer program built by pkg-config and by
# the CMake package (scripts/consumer-test.sh), and a build of the libraries
# with the flags of a Debian package build (scripts/distflags-test.sh;
# DISTFLAGS=0 leaves it out).
#
# The seams tests run once more in a Release build (-O3, build-release; the
# libraries and the seams test binary only, RELEASE_SEAMS=0 leaves it out):
# the exported-throws check reads the optimiser's code forms there, as a
# packager's Release build has them.
#
# The time goes to compiling, nearly all of it parallel: the plain tests run
# while the sanitizer build compiles, and their report follows that build.
# The libFuzzer and Release trees compile at the lowest priority beside both
# and the sanitizer tests, on the cores they leave idle; the Release seams
# tests run as soon as their tree is built, and their report comes last; the
# libFuzzer run goes beside the tries of the installed tree.
set -eu
cd "$(dirname "$0")/.."
./scripts/deps.sh
BUILD=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 4)}

# A new build directory uses Ninja; one configured before keeps its generator.
configure() {
  dir=$1
  shift
  if [ ! -f "$dir/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then
    set -- -G Ninja "$@"
  fi
  cmake -S . -B "$dir" -DZEX_BUILD_TESTS=ON "$@" >/dev/null
}

configure "$BUILD" -DZEX_WERROR=ON
cmake --build "$BUILD" -j "$JOBS"

# What a user of the installed tree meets.
installed() {
  ./scripts/cli-test.sh "$BUILD"
  ./scripts/consumer-test.sh "$BUILD"
  if [ "${DISTFLAGS:-1}" != 0 ]; then ./scripts/distflags-test.sh; fi
}

# The Release tree: configured, built (at the lowest priority beside the
# other builds) and its seams tests run, all in the background;
# release_seams waits for it and reports.
RELEASE_TREE=${RELEASE_BUILD_DIR:-build-release}
RELEASE_LOG=$RELEASE_TREE.log
RELEASE_JOB=
if [ "${RELEASE_SEAMS:-1}" != 0 ]; then
  ( configure "$RELEASE_TREE" -DCMAKE_BUILD_TYPE=Release -DZEX_WERROR=ON &&
    nice -n 19 cmake --build "$RELEASE_TREE" -j "$JOBS" --target test_seams &&
    ctest --test-dir "$RELEASE_TREE" -R '^test_seams$' --output-on-failure --timeout 900 ) >"$RELEASE_LOG" 2>&1 &
  RELEASE_JOB=$!
fi
release_seams() {
  [ -n "$RELEASE_JOB" ] || return 0
  release_status=0
  wait "$RELEASE_JOB" || release_status=$?
  RELEASE_JOB=
  if [ "$release_status" != 0 ]; then
    if grep -q '^FAILED' "$RELEASE_LOG"; then
      grep -A 30 '^FAILED' "$RELEASE_LOG" | head -n 80 >&2
    else
      tail -n 80 "$RELEASE_LOG" >&2
    fi
    echo "test.sh: the seams tests of the Release build failed (log: $RELEASE_LOG)" >&2
    return 1
  fi
  grep -E 'tests passed|tests failed' "$RELEASE_LOG" || true
}

if [ "${SANITIZE:-1}" = 0 ]; then
  ctest --test-dir "$BUILD" -j "$JOBS" --output-on-failure --timeout 900
  release_seams
  installed
  exit 0
fi

LIBFUZZER_SECONDS=${LIBFUZZER_SECONDS:-120}
FUZZ_TREE=${FUZZ_BUILD_DIR:-build-fuzz}
if [ "$LIBFUZZER_SECONDS" != 0 ]; then
  FUZZ_BUILD_DIR=$FUZZ_TREE JOBS=$JOBS nice -n 19 ./scripts/fuzz.sh build >"$FUZZ_TREE.log" 2>&1 &
  FUZZ_BUILD=$!
fi

PLAIN_LOG=$BUILD/ctest-plain.log
ctest --test-dir "$BUILD" -j "$JOBS" --output-on-failure --timeout 900 >"$PLAIN_LOG" 2>&1 &
PLAIN=$!
# Whatever stops the script, the plain run is waited for and reported.
report_plain() {
  status=0
  wait "$PLAIN" || status=$?
  cat "$PLAIN_LOG"
  return "$status"
}

SAN=${SAN_BUILD_DIR:-build-san}
SAN_LOG=$SAN.log
FUZZ_SECONDS=${FUZZ_SECONDS:-60}
configure "$SAN" -DZEX_SANITIZE=ON -DZEX_FUZZ_SECONDS="$FUZZ_SECONDS"
# The sanitizer build compiles beside the plain tests; a step that fails then
# (a compiler or linker short of memory among them) is built once more, alone,
# after them. Its own messages end the output when it fails again.
if ! cmake --build "$SAN" -j "$JOBS" >"$SAN_LOG" 2>&1; then
  grep -A 30 '^FAILED' "$SAN_LOG" | head -n 80 >&2 || true
  plain_status=0
  report_plain || plain_status=$?
  echo "test.sh: a step of the sanitizer build failed beside the plain tests; building it again alone" >&2
  if ! cmake --build "$SAN" -j "$JOBS" >"$SAN_LOG" 2>&1; then
    grep -A 30 '^FAILED' "$SAN_LOG" | head -n 80 >&2 || tail -n 80 "$SAN_LOG" >&2
    echo "test.sh: the sanitizer build failed" >&2
    exit 1
  fi
  [ "$plain_status" = 0 ] || exit "$plain_status"
else
  report_plain
fi

# The first report stops the test binary and fails its test.
EXCLUDE=
[ "$FUZZ_SECONDS" = 0 ] && EXCLUDE='^fuzz_roundtrip_'
ctest --test-dir "$SAN" -j "$JOBS" --output-on-failure --timeout 900 ${EXCLUDE:+-E "$EXCLUDE"}

if [ "$LIBFUZZER_SECONDS" = 0 ]; then
  release_seams
  installed
  exit 0
fi
if ! wait "$FUZZ_BUILD"; then
  grep -A 30 '^FAILED' "$FUZZ_TREE.log" | head -n 80 >&2 || tail -n 80 "$FUZZ_TREE.log" >&2
  echo "test.sh: the libFuzzer build failed" >&2
  exit 1
fi
FUZZ_LOG=$FUZZ_TREE/fuzz.log
FUZZ_BUILD_DIR=$FUZZ_TREE ./scripts/fuzz.sh "$LIBFUZZER_SECONDS" >"$FUZZ_LOG" 2>&1 &
FUZZ_RUN=$!
installed
# The Release tree's seams tests ran beside the tries of the installed tree.
release_seams
if ! wait "$FUZZ_RUN"; then
  grep -v '^#' "$FUZZ_LOG" | tail -n 80 >&2
  echo "test.sh: the libFuzzer run failed; a finding is kept in $FUZZ_TREE/tests/fuzz/findings" >&2
  exit 1
fi
grep -E '^(#[0-9]+[[:space:]]+DONE|stat::|Done)' "$FUZZ_LOG" || tail -n 5 "$FUZZ_LOG"
