#!/bin/sh
# Installs what the build needs on Debian 12 (x86-64 host, i386 target).
set -eu
# clang 19 (with its i386 sanitizer and libFuzzer runtimes) and Python build
# the coverage-guided fuzz target and its dictionary.
PKGS="cmake ninja-build make pkg-config g++ g++-multilib dpkg-dev libcjson-dev:i386 libglib2.0-dev:i386 \
libsodium-dev:i386 libssl-dev:i386 libcrypt-dev:i386 libgtest-dev:i386 libbenchmark-dev:i386 \
clang-19 libclang-rt-19-dev llvm-19 python3"

missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

if [ ! -r /etc/debian_version ]; then
  echo "deps: this is not a Debian machine; install by hand:$missing" >&2
  exit 1
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO=sudo; else
    echo "deps: missing packages:$missing; run as root or install sudo" >&2
    exit 1
  fi
fi
echo "deps: installing:$missing"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq || { echo "deps: apt-get update failed" >&2; exit 1; }
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq $missing >/dev/null || {
  echo "deps: could not install:$missing" >&2; exit 1; }
