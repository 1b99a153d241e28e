#!/bin/sh
# Runs the coverage-guided fuzz target (tests/fuzz, built by libFuzzer in its
# own build directory, ZEX_LIBFUZZER) on the fresh-load road: every input is
# loaded into a reset candidate, validated and, when valid, saved, reloaded
# and saved again to the same text; its parse is checked against cJSON's.
#
#   scripts/fuzz.sh [SECONDS] [WORKERS]
#   scripts/fuzz.sh build
#
# It installs what it needs (scripts/deps.sh) and configures and builds its
# tree first, with clang 19 (a tree that is up to date costs a second);
# "build" stops there.
# SECONDS (default 120) bounds the run; WORKERS (default 1) above one runs
# that many processes in libFuzzer's fork mode, which goes on past a finding
# and keeps each one. The corpus grows in FUZZ_CORPUS (default
# <build>/tests/fuzz/corpus, kept between runs); it starts from the driver's
# seeds: the example, the round-trip fixtures, tests/fuzz/seeds and the
# reproducers. A finding (a crash, a sanitizer report, a validated
# configuration that does not come back, or a load or validation refused
# without a reason in its error record, seen again after a whole reset) is
# written to FUZZ_FINDINGS (default <build>/tests/fuzz/findings) as
# crash-<hash>; minimise it with
#   <build>/tests/fuzz/zex_libfuzzer -minimize_crash=1 -runs=2000 FILE
# and keep it under tests/fuzz/reproducers/, where the driver's test run and
# every later run start from it. The build directory is FUZZ_BUILD_DIR
# (default build-fuzz); JOBS sets the compile's parallel jobs.
set -eu
cd "$(dirname "$0")/.."
BUILD=${FUZZ_BUILD_DIR:-build-fuzz}
BIN=$BUILD/tests/fuzz/zex_libfuzzer
./scripts/deps.sh
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  generator=
  command -v ninja >/dev/null 2>&1 && generator="-G Ninja"
  # shellcheck disable=SC2086
  cmake -S . -B "$BUILD" $generator -DZEX_BUILD_TESTS=OFF -DZEX_LIBFUZZER=ON -DCMAKE_C_COMPILER=clang-19 \
    -DCMAKE_CXX_COMPILER=clang++-19 >/dev/null
fi
cmake --build "$BUILD" --target zex_libfuzzer -j "${JOBS:-$(nproc 2>/dev/null || echo 4)}"
[ "${1:-}" = build ] && exit 0
SECONDS_=${1:-120}
WORKERS=${2:-1}
CORPUS=${FUZZ_CORPUS:-$BUILD/tests/fuzz/corpus}
FINDINGS=${FUZZ_FINDINGS:-$BUILD/tests/fuzz/findings}
mkdir -p "$CORPUS" "$FINDINGS"
# libFuzzer reads every file of a directory: the seeds are the JSON files
# alone, gathered anew.
SEEDS=$BUILD/tests/fuzz/seeds
rm -rf "$SEEDS"
mkdir -p "$SEEDS"
for f in examples/*.json tests/roundtrip/*.json tests/fuzz/seeds/*.json tests/fuzz/reproducers/*.json; do
  cp "$f" "$SEEDS/$(echo "$f" | tr / _)"
done
# Leaks are not looked for (the records' pointers sit at odd offsets, where
# the leak scan does not see them): libFuzzer would otherwise run each new
# input again to look. An input may take a while: the full configuration is
# validated whole.
set -- -dict="$BUILD/tests/fuzz/fuzz.dict" -max_total_time="$SECONDS_" -detect_leaks=0 -timeout=60 \
  -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$FINDINGS/"
if [ "$WORKERS" -gt 1 ]; then set -- "$@" -fork="$WORKERS" -ignore_crashes=1; fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:allocator_may_return_null=1:detect_leaks=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
exec "$BIN" "$@" "$CORPUS" "$SEEDS"
