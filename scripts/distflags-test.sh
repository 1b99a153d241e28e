#!/bin/sh
# Builds the two libraries as a Debian package build does: a fresh configure
# in a directory of its own with the flags of dpkg-buildflags (hardening,
# -Werror=format-security, -Wdate-time, _FORTIFY_SOURCE) and a
# SOURCE_DATE_EPOCH, with warnings as errors. Then checks that the software
# date the libraries carry is the one SOURCE_DATE_EPOCH gives. The tests are
# not built (scripts/test.sh does that with the project's own flags).
#
#   scripts/distflags-test.sh [BUILD_DIR]    (default: build-distflags)
set -eu
src=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$src/build-distflags}
fail() { echo "distflags-test: $*" >&2; exit 1; }
command -v dpkg-buildflags >/dev/null 2>&1 || fail "dpkg-buildflags not found (package dpkg-dev)"

eval "$(dpkg-buildflags --export=sh)"
# As debhelper does for CMake, the preprocessor flags go with the compile flags.
CFLAGS="$CFLAGS $CPPFLAGS"
CXXFLAGS="$CXXFLAGS $CPPFLAGS"
export CFLAGS CXXFLAGS LDFLAGS
# A package build takes it from the changelog; the last commit stands in.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$src" log -1 --format=%ct 2>/dev/null || echo 1766664000)
fi
export SOURCE_DATE_EPOCH

rm -rf "$dir"
cmake -S "$src" -B "$dir" -DCMAKE_BUILD_TYPE=None -DZEX_BUILD_TESTS=OFF -DZEX_WERROR=ON \
  >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log" >&2; fail "configure failed"; }
rm -f "$dir.configure.log"
cmake --build "$dir" --target ZEXconfig_reflection ZEXplatform -j "${JOBS:-6}" >"$dir/build.log" 2>&1 ||
  { grep -E "error|warning" "$dir/build.log" | head -50 >&2; fail "build failed (log: $dir/build.log)"; }

date=$(date -u -d "@$SOURCE_DATE_EPOCH" +%Y-%m-%d)
lib=$(find "$dir" -maxdepth 1 -name 'libZEXplatform.so.*.*' | head -1)
[ -n "$lib" ] || fail "libZEXplatform was not built"
grep -aq "$date" "$lib" || fail "$lib does not carry the software date $date of SOURCE_DATE_EPOCH"
echo "distflags-test: libraries built with dpkg-buildflags, software date $date"
