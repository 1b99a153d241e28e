#!/bin/sh
# make_visible.sh OBJCOPY FILE...: sets the visibility of every symbol of each
# object file or archive, in place, to default (see zex_add_test in
# CMakeLists.txt).
set -eu
objcopy=$1
shift
for f; do
  "$objcopy" --wildcard --set-symbol-visibility='*=default' "$f"
done
