#!/bin/sh
# Builds the program of examples/consumer/ against an installation of the
# library, as a developer of the router's processes would: installs the build
# in BUILD_DIR into a temporary prefix, builds the program there once through
# pkg-config and once through the CMake package, runs both on the example
# configuration (with a work directory of their own) and compares what they
# saved. Also checks that the README's snippet is that program's code.
#
#   scripts/consumer-test.sh BUILD_DIR
set -eu
[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d /tmp/zexconfig-consumer-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "consumer-test: $*" >&2; exit 1; }

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "install into $prefix failed"
pc=$(find "$prefix" -name ZEXconfig_reflection.pc)
[ -n "$pc" ] || fail "no ZEXconfig_reflection.pc installed"

# The example is current, so a load never rewrites it; a copy keeps the
# source tree out of reach anyway.
cp "$src/examples/example.json" "$tmp/in.json"
run() {  # program, name of its output
  mkdir -p "$tmp/work-$2"
  "$1" "$tmp/in.json" "$tmp/$2.json" "$tmp/work-$2" >"$tmp/$2.log" 2>&1 ||
    { cat "$tmp/$2.log" >&2; fail "$1 failed"; }
  [ -s "$tmp/$2.json" ] || fail "$1 saved nothing"
}

# pkg-config: the i386 directories, then the installation's own.
PKG_CONFIG_LIBDIR=/usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig
PKG_CONFIG_PATH=$(dirname "$pc")
export PKG_CONFIG_LIBDIR PKG_CONFIG_PATH
libdir=$(pkg-config --variable=libdir ZEXconfig_reflection)
# shellcheck disable=SC2046
gcc -m32 -std=c11 -Wall -Wextra -Werror $(pkg-config --cflags ZEXconfig_reflection) \
  "$src/examples/consumer/main.c" -o "$tmp/consumer-pc" \
  $(pkg-config --libs ZEXconfig_reflection) -Wl,-rpath,"$libdir" || fail "pkg-config build failed"
run "$tmp/consumer-pc" pkg-config

# CMake: find_package(ZEXconfig_reflection) with the project's toolchain.
unset PKG_CONFIG_PATH
cmake -S "$src/examples/consumer" -B "$tmp/cmake-build" \
  -DCMAKE_TOOLCHAIN_FILE="$src/cmake/i386-toolchain.cmake" -DCMAKE_PREFIX_PATH="$prefix" \
  >"$tmp/cmake.log" 2>&1 || { cat "$tmp/cmake.log" >&2; fail "CMake configure failed"; }
cmake --build "$tmp/cmake-build" >"$tmp/cmake.log" 2>&1 ||
  { cat "$tmp/cmake.log" >&2; fail "CMake build failed"; }
run "$tmp/cmake-build/consumer" cmake

cmp -s "$tmp/pkg-config.json" "$tmp/cmake.json" || fail "the two builds saved different files"
grep -q '"version_format":[[:space:]]*404' "$tmp/cmake.json" || fail "the saved file has no current version object"
# The work files of the load went below the work directory.
[ -e "$tmp/work-cmake/tmp/updated_configs" ] || fail "the work directory was not used"

# The README's code blocks under "## Using the library" (up to the next
# heading) are pieces of the program, word for word, so that the snippet
# cannot drift from code that is built and run.
python3 - "$src/README.md" "$src/examples/consumer/main.c" <<'EOF' || fail "README.md's snippet is not code of examples/consumer/main.c"
import re, sys
readme, program = (open(p).read() for p in sys.argv[1:])
section = re.split(r"\n#+ ", readme.split("\n## Using the library\n", 1)[1], 1)[0]
blocks = [re.sub(r"^    ", "", b.group(0), flags=re.M).strip("\n")
          for b in re.finditer(r"(?:^(?:    .*)?\n)+", section, re.M) if b.group(0).strip()]
missing = [b for b in blocks if b not in program]
for b in missing:
    print("not in the program:\n" + b, file=sys.stderr)
sys.exit(1 if missing or not blocks else 0)
EOF
echo "consumer-test: pkg-config and CMake consumers built against $prefix and ran"
