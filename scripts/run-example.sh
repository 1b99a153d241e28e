#!/bin/sh
# Builds the library and runs its main road on the shipped example configuration.
set -eu
cd "$(dirname "$0")/.."
./scripts/deps.sh
BUILD=${BUILD_DIR:-build}
JOBS=$(nproc 2>/dev/null || echo 4)
cmake -S . -B "$BUILD" >/dev/null
if ! cmake --build "$BUILD" -j "$JOBS" --target zexconfig >"$BUILD/build-example.log" 2>&1; then
  tail -n 40 "$BUILD/build-example.log" >&2
  echo "run-example: the build failed; see $BUILD/build-example.log" >&2
  exit 1
fi
OUT=${OUT:-$BUILD/example-saved.json}
# The library's work files ("/tmp/tmp_conf", "/tmp/updated_configs/...") go
# below the build directory instead of the machine's own /tmp.
WORK="$BUILD/example-work"
mkdir -p "$WORK/tmp"
"$BUILD/tools/zexconfig" --prefix "$(cd "$WORK" && pwd)" apply examples/example.json "$OUT"
