#!/bin/sh
# Builds the program of examples/consumer/ against an installation of the
# library, as a developer of the router's processes would, with the commands
# that README.md gives (its code blocks marked "<!-- consumer-test: NAME -->",
# run as they stand, with DIR the installation prefix): installs the build in
# BUILD_DIR into a temporary prefix, builds the program there once through
# pkg-config and once through the CMake package, runs both on the example
# configuration (with a work directory of their own, and without
# LD_LIBRARY_PATH, so that the programs find the libraries on their own) and
# compares what they saved. Also checks that a CMake project not configured
# for i386 is told how, that the README's CMake lines are those of
# examples/consumer/CMakeLists.txt and that its library snippet is that
# program's code.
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

# The README's code block after its marker line, without the indentation.
block() {
  awk -v marker="<!-- consumer-test: $1 -->" '
    $0 == marker { on = 1; next }
    on && /^    / { sub(/^    /, ""); print; next }
    on { exit }
  ' "$src/README.md"
}
# readme_commands NAME DIR: runs the README's block NAME in DIR, as a user's
# shell would, with DIR naming the installation and nothing of this machine's
# pkg-config or loader settings.
readme_commands() {
  commands=$(block "$1")
  [ -n "$commands" ] || fail "README.md has no block marked '<!-- consumer-test: $1 -->'"
  (cd "$2" && env -u PKG_CONFIG_PATH -u PKG_CONFIG_LIBDIR -u LD_LIBRARY_PATH DIR="$prefix" sh -eu -c "$commands") \
    >"$tmp/$1.log" 2>&1 || { cat "$tmp/$1.log" >&2; fail "the README's $1 commands failed:
$commands"; }
}

# The example is current, so a load never rewrites it; a copy keeps the
# source tree out of reach anyway.
cp "$src/examples/example.json" "$tmp/in.json"
run() {  # program, name of its output
  mkdir -p "$tmp/work-$2"
  env -u LD_LIBRARY_PATH "$1" "$tmp/in.json" "$tmp/$2.json" "$tmp/work-$2" >"$tmp/$2.log" 2>&1 ||
    { cat "$tmp/$2.log" >&2; fail "$1 failed"; }
  [ -s "$tmp/$2.json" ] || fail "$1 saved nothing"
}

# pkg-config: the program's source alone in a directory.
mkdir "$tmp/pc"
cp "$src/examples/consumer/main.c" "$tmp/pc/"
readme_commands pkg-config "$tmp/pc"
run "$tmp/pc/consumer" pkg-config

# CMake: the consumer project, with the toolchain file that the package
# installed (nothing of the source tree).
block CMakeLists.txt >"$tmp/cmake-lines"
[ -s "$tmp/cmake-lines" ] || fail "README.md has no block marked '<!-- consumer-test: CMakeLists.txt -->'"
while IFS= read -r line; do
  grep -qxF -- "$line" "$src/examples/consumer/CMakeLists.txt" ||
    fail "README.md's CMake line is not in examples/consumer/CMakeLists.txt: $line"
done <"$tmp/cmake-lines"
mkdir "$tmp/cm"
cp "$src/examples/consumer/CMakeLists.txt" "$src/examples/consumer/main.c" "$tmp/cm/"
readme_commands cmake "$tmp/cm"
run "$tmp/cm/build/consumer" cmake

cmp -s "$tmp/pkg-config.json" "$tmp/cmake.json" || fail "the two builds saved different files"
fmt=$(sed -n 's/^#define ZEXCONFIG_FORMAT_CURRENT \([0-9][0-9]*\)$/\1/p' "$src/include/zexconfig/format.h")
[ -n "$fmt" ] || fail "no ZEXCONFIG_FORMAT_CURRENT in include/zexconfig/format.h"
grep -q "\"version_format\":[[:space:]]*$fmt\b" "$tmp/cmake.json" || fail "the saved file has no current version object"
# The work files of the load went below the work directory.
[ -e "$tmp/work-cmake/tmp/updated_configs" ] || fail "the work directory was not used"

# A project configured for the host's 64-bit ABI is refused by find_package
# with the toolchain file to use.
toolchain=$prefix/lib/cmake/ZEXconfig_reflection/i386-toolchain.cmake
[ -f "$toolchain" ] || fail "the package has no $toolchain"
if cmake -S "$tmp/cm" -B "$tmp/cm64" -DCMAKE_PREFIX_PATH="$prefix" >"$tmp/cm64.log" 2>&1; then
  fail "a 64-bit project found the i386 package"
fi
tr -d '\n' <"$tmp/cm64.log" | tr -s ' ' | grep -qF -- "configure it with -DCMAKE_TOOLCHAIN_FILE=$toolchain" ||
  { cat "$tmp/cm64.log" >&2; fail "a 64-bit project is not told the toolchain file"; }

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
