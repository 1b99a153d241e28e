#!/bin/sh
# Builds the library and runs its main road on the shipped example configuration.
set -eu
cd "$(dirname "$0")/.."
./scripts/deps.sh
BUILD=${BUILD_DIR:-build}
JOBS=$(nproc 2>/dev/null || echo 4)
cmake -S . -B "$BUILD" >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target zexconfig
OUT=${OUT:-$BUILD/example-saved.json}
# The library's work files ("/tmp/tmp_conf", "/tmp/updated_configs/...") go
# below the build directory instead of the machine's own /tmp.
WORK="$BUILD/example-work"
mkdir -p "$WORK/tmp"
"$BUILD/tools/zexconfig" --prefix "$(cd "$WORK" && pwd)" apply examples/example.json "$OUT"
