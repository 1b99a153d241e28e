#!/bin/sh
# compile_visible.sh OBJCOPY COMMAND...: runs the compile COMMAND (the
# compiler, or a launcher such as ccache before it), then sets the visibility
# of every symbol of the object it wrote (its -o) to default. Done inside the
# compile step, so that the build tool records the object as it is linked.
set -eu
objcopy=$1
shift
"$@"
out=
prev=
for a; do
  [ "$prev" = -o ] && out=$a
  prev=$a
done
[ -n "$out" ] || { echo "compile_visible.sh: no -o in the command" >&2; exit 1; }
exec "$objcopy" --wildcard --set-symbol-visibility='*=default' "$out"
