#!/bin/sh
# Runs the installed command-line program as its users do and checks its
# verbs, exit statuses and messages, and that it changes no input and leaves
# nothing behind in its temporary directory or under the machine's /tmp.
#
#   scripts/cli-test.sh [BUILD_DIR]    (default: build; it must be built)
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build}
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  echo "cli-test: no build in '$BUILD'; build it first" >&2
  exit 2
fi
cmake --build "$BUILD" --target zexconfig >/dev/null

T=$(mktemp -d "${TMPDIR:-/tmp}/cli-test.XXXXXX")
trap 'rm -rf "$T"' EXIT
cmake --install "$BUILD" --prefix "$T/inst" >/dev/null
Z="$T/inst/bin/zexconfig"
[ -x "$Z" ] || { echo "cli-test: the install has no bin/zexconfig" >&2; exit 1; }
# The program's private directory goes below TMPDIR: it must be empty again
# after every run.
export TMPDIR="$T/tmpdir"
mkdir "$TMPDIR"
F="$T/files"
mkdir "$F"

# The shared work paths of the library on this machine, before any run.
shared_state() {
  for p in /tmp/tmp_conf /tmp/updated_configs /tmp/updated_configs/version_404.json; do
    if [ -e "$p" ] || [ -L "$p" ]; then stat -c "$p %Y %s" "$p"; else echo "$p none"; fi
  done
}
SHARED_BEFORE=$(shared_state)

FAILS=0
CASES=0
fail() {
  FAILS=$((FAILS + 1))
  echo "FAIL: $CASE: $*" >&2
  echo "  status $STATUS; stdout:" >&2
  sed 's/^/    /' "$T/out" >&2
  echo "  stderr:" >&2
  sed 's/^/    /' "$T/err" >&2
}

# run NAME STATUS ARGS...: runs the program, checks its status and that it
# left nothing in TMPDIR.
run() {
  CASE=$1
  want=$2
  shift 2
  CASES=$((CASES + 1))
  STATUS=0
  "$Z" "$@" >"$T/out" 2>"$T/err" || STATUS=$?
  [ "$STATUS" = "$want" ] || fail "exit status $STATUS, expected $want"
  [ -z "$(ls -A "$TMPDIR")" ] || fail "left behind in TMPDIR: $(ls -A "$TMPDIR")"
}
# out|err TEXT: the stream holds TEXT (a fixed string); no_out|no_err TEXT: it does not.
out() { grep -qF -- "$1" "$T/out" || fail "stdout lacks: $1"; }
err() { grep -qF -- "$1" "$T/err" || fail "stderr lacks: $1"; }
no_err() { ! grep -qF -- "$1" "$T/err" || fail "stderr holds: $1"; }
empty_out() { [ ! -s "$T/out" ] || fail "stdout is not empty"; }
empty_err() { [ ! -s "$T/err" ] || fail "stderr is not empty"; }
# unchanged FILE SUM: the file still has the checksum taken before.
sum() { sha256sum "$1" | cut -d' ' -f1; }
unchanged() { [ "$(sum "$1")" = "$2" ] || fail "'$1' was changed"; }

# ---- Fixtures
V='"version": {"version_format": 404, "software": "1.1.0", "date": "2026-12-25", "time": "12:00:00"}'
cp examples/example.json "$F/current.json"
printf '{"version": {"version_format": 22}, "vrfs": {"blue": {"description": "customer"}}}\n' >"$F/old.json"
# A syntax error on line 3: the value after "description" is missing, and
# the parse stops at the closing brace, byte 71 (counted from 0).
printf '{"version": {"version_format": 22},\n "vrfs": {"blue":\n {"description": }}}\n' >"$F/syntax.json"
printf '{%s, "vrfs": {"blue": {"colour": "red"}}}\n' "$V" >"$F/unknown-key.json"
printf '{%s, "vrfs": {"blue": {"description": 5}}}\n' "$V" >"$F/wrong-type.json"
# Loads, but the boot host's auto-configuration needs an interface whose DHCP
# client takes the TFTP server's address.
printf '{%s, "ip-interfaces": {"ifaces": {"gigabitethernet 1/0/2": {"dhcp-client": {"enable": true, "ignore_tftp_server": true}}}}, "system": {"dhcp-boot-autoconfig": true}}\n' "$V" >"$F/refused.json"
printf '{"version": {"version_format": 21}, "vrfs": {"blue": {}}}\n' >"$F/f21.json"
printf '{"version": {"version_format": 405}}\n' >"$F/newer.json"
printf '{}\000{"vrfs": {}}\n' >"$F/nul.json"
printf '' >"$F/empty.json"
mkdir "$F/dir"
mkfifo "$F/fifo"
ln -s current.json "$F/link-to-current"
ln -s fifo "$F/link-to-fifo"
CURRENT=$(sum "$F/current.json")
OLD=$(sum "$F/old.json")

# ---- Help, version and usage errors
for h in --help -h; do
  run "$h" 0 "$h"
  out "usage: zexconfig [-v] [--prefix DIR] validate FILE"
  out "Exit status: 0 valid or done, 1 refused or failed"
  empty_err
done
run --version 0 --version
out "zexconfig 1.1.0"
out "configuration format 404"
empty_err
run "no verb" 2
err "usage: zexconfig"
empty_out
run "unknown verb" 2 check "$F/current.json"
err "zexconfig: unknown verb 'check'"
run "unknown option" 2 --frobnicate validate "$F/current.json"
err "unrecognized option '--frobnicate'"
err "usage: zexconfig"
run "prefix without a directory" 2 validate "$F/current.json" --prefix
err "requires an argument"
run "validate without a file" 2 validate
err "zexconfig: wrong number of arguments for 'validate'"
run "apply with one file" 2 apply "$F/current.json"
run "downgrade to a format that is no number" 2 downgrade "$F/f21.json" 2x
err "zexconfig: bad format '2x'"

# ---- validate: loads, validates and writes nothing
run "validate a current file" 0 validate "$F/current.json"
out "'$F/current.json' is valid"
empty_err
unchanged "$F/current.json" "$CURRENT"
run "validate an older file" 0 validate "$F/old.json"
out "'$F/old.json' is valid (upgraded in memory to format 404; the file is unchanged)"
empty_err
unchanged "$F/old.json" "$OLD"
run "validate -v shows the library's log" 0 validate -v "$F/old.json"
err "%CFG_MGR-I-TIME: Parse config"
unchanged "$F/old.json" "$OLD"
run "validate through a link" 0 validate "$F/link-to-current"
[ -L "$F/link-to-current" ] || fail "the link is no longer a link"
unchanged "$F/current.json" "$CURRENT"

SYNTAX=$(sum "$F/syntax.json")
run "a syntax error gives its place" 1 validate "$F/syntax.json"
err "zexconfig: '$F/syntax.json' was not loaded"
err "failed to parse json at byte 71 (line 3)"
no_err "%CFG_MGR-I-TIME"
no_err "log:"
empty_out
unchanged "$F/syntax.json" "$SYNTAX"
run "an unknown key" 1 validate "$F/unknown-key.json"
err "  <ZEXobject_json_parse> vrfs[\"blue\"]: unknown key \"colour\": \"red\""
[ "$(grep -cF 'unknown key' "$T/err")" = 1 ] || fail "the reason is not printed once"
no_err "%CFG_MGR-I-TIME"
run "a value of the wrong type" 1 validate "$F/wrong-type.json"
err "vrfs[\"blue\"].description: wrong JSON type"
run "a refused configuration" 1 validate "$F/refused.json"
err "zexconfig: '$F/refused.json' is refused"
err "  check 'boot host auto-config': please first unconfigure"
no_err "%CFG_MGR-I-TIME"
run "a newer format" 1 validate "$F/newer.json"
err "because it is next-step software release"
run "text after a NUL byte names the file given" 1 validate "$F/nul.json"
err "'$F/nul.json': text after a NUL byte at byte 2"
no_err "zexconfig."
run "a missing file" 1 validate "$F/none.json"
err "zexconfig: cannot read '$F/none.json': No such file or directory"
run "a directory" 1 validate "$F/dir"
err "zexconfig: '$F/dir' is a directory, not a configuration file"
run "a FIFO is not waited on" 1 validate "$F/fifo"
err "is a FIFO, not a configuration file"

# ---- apply: never changes its input, writes only regular files
run "apply an older file" 0 apply "$F/old.json" "$F/out.json"
out "loaded '$F/old.json' into the candidate configuration (upgraded in memory; the file is unchanged)"
out "saved the running configuration to '$F/out.json'"
empty_err
unchanged "$F/old.json" "$OLD"
grep -q '"version_format":	404' "$F/out.json" || fail "out.json is not of format 404"
run "the applied file is current" 0 validate "$F/out.json"
out "'$F/out.json' is valid"
run "apply -v" 0 -v apply "$F/current.json" "$F/out.json"
err "%CFG_MGR-I-TIME: Parse config"
OUT=$(sum "$F/out.json")
run "apply a refused file" 1 apply "$F/refused.json" "$F/out.json"
err "is refused"
unchanged "$F/out.json" "$OUT"
run "apply over a FIFO" 1 apply "$F/current.json" "$F/fifo"
err "zexconfig: '$F/fifo' is a FIFO: not replaced"
[ -p "$F/fifo" ] || fail "the FIFO was replaced"
run "apply over a link to a FIFO" 1 apply "$F/current.json" "$F/link-to-fifo"
err "is a FIFO: not replaced"
[ -L "$F/link-to-fifo" ] && [ -p "$F/fifo" ] || fail "the link or the FIFO was replaced"
run "apply over a directory" 1 apply "$F/current.json" "$F/dir"
err "zexconfig: '$F/dir' is a directory: not replaced"
[ -d "$F/dir" ] || fail "the directory was replaced"
if mknod "$F/null" c 1 3 2>/dev/null; then
  run "apply over a character device" 1 apply "$F/current.json" "$F/null"
  err "is a character device: not replaced"
  [ -c "$F/null" ] || fail "the device was replaced"
fi
cp "$F/old.json" "$F/target.json"
ln -s target.json "$F/link-to-target"
run "apply through a link writes its target" 0 apply "$F/current.json" "$F/link-to-target"
[ -L "$F/link-to-target" ] || fail "the link was replaced by a file"
unchanged "$F/target.json" "$(sum "$F/out.json")"
run "apply with --prefix keeps the work files there" 0 --prefix "$T/work" apply "$F/old.json" "$F/out2.json"
[ -f "$T/work/tmp/updated_configs/version_404.json" ] || fail "no work file below --prefix"
unchanged "$F/old.json" "$OLD"

# ---- downgrade: says why it cannot
run "downgrade" 0 downgrade "$F/f21.json" 20
out "'$F/f21.json' now has format 20"
run "downgrade to the format the file has" 0 downgrade "$F/f21.json" 20
out "already has format 20"
F20=$(sum "$F/f21.json")
run "downgrade to a newer format" 1 downgrade "$F/f21.json" 22
err "zexconfig: '$F/f21.json' is older than format 22: not converted"
run "downgrade a current file" 1 downgrade "$F/current.json" 20
err "zexconfig: '$F/current.json' has format 404; only files of formats 13 to 25 can be converted down"
run "downgrade below format 12" 1 downgrade "$F/f21.json" 5
err "zexconfig: format 5 cannot be reached: the oldest format is 12"
run "downgrade a syntax error" 1 downgrade "$F/syntax.json" 20
err "is not JSON: syntax error at byte 71 (line 3)"
run "downgrade a missing file" 1 downgrade "$F/none.json" 20
err "zexconfig: cannot read '$F/none.json': No such file or directory"
run "downgrade an empty file" 1 downgrade "$F/empty.json" 20
err "zexconfig: '$F/empty.json' is empty"
run "downgrade a FIFO" 1 downgrade "$F/fifo" 20
err "zexconfig: '$F/fifo' is a FIFO, not a configuration file"
[ -p "$F/fifo" ] || fail "the FIFO was replaced"
unchanged "$F/current.json" "$CURRENT"
unchanged "$F/f21.json" "$F20"

CASE="the machine's /tmp"
STATUS=-
: >"$T/out"
: >"$T/err"
[ "$(shared_state)" = "$SHARED_BEFORE" ] || fail "the shared work paths changed: $(shared_state)"

if [ "$FAILS" -ne 0 ]; then
  echo "cli-test: $FAILS of the checks failed ($CASES runs)" >&2
  exit 1
fi
echo "cli-test: $CASES runs of the installed zexconfig passed"
