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
# The configuration format this library writes, as its one definition gives it.
FMT=$(sed -n 's/^#define ZEXCONFIG_FORMAT_CURRENT \([0-9][0-9]*\)$/\1/p' include/zexconfig/format.h)
[ -n "$FMT" ] || { echo "cli-test: no ZEXCONFIG_FORMAT_CURRENT in include/zexconfig/format.h" >&2; exit 1; }
NEXT=$((FMT + 1))

# The shared work paths of the library on this machine, before any run.
shared_state() {
  for p in /tmp/tmp_conf /tmp/updated_configs /tmp/updated_configs/version_$FMT.json; do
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

# invoke ARGS...: runs the program (behind $WRAP when that is set) into
# $T/out and $T/err, its exit status in STATUS, and checks that it left
# nothing in TMPDIR (what it left is removed, for the runs after it).
WRAP=
invoke() {
  CASES=$((CASES + 1))
  STATUS=0
  $WRAP "$Z" "$@" >"$T/out" 2>"$T/err" || STATUS=$?
  if [ -n "$(ls -A "$TMPDIR")" ]; then
    fail "left behind in TMPDIR: $(ls -A "$TMPDIR")"
    rm -rf "${TMPDIR:?}"/*
  fi
}
# run NAME STATUS ARGS...: invoke, and check its status.
run() {
  CASE=$1
  want=$2
  shift 2
  invoke "$@"
  [ "$STATUS" = "$want" ] || fail "exit status $STATUS, expected $want"
}
# out|err TEXT: the stream holds TEXT (a fixed string); no_out|no_err TEXT: it does not.
out() { grep -qF -- "$1" "$T/out" || fail "stdout lacks: $1"; }
err() { grep -qF -- "$1" "$T/err" || fail "stderr lacks: $1"; }
no_err() { ! grep -qF -- "$1" "$T/err" || fail "stderr holds: $1"; }
# err_is LINE...: stderr is exactly these lines, nothing else.
err_is() { [ "$(cat "$T/err")" = "$(printf '%s\n' "$@")" ] || fail "stderr is not exactly: $(printf '\n  %s' "$@")"; }
empty_out() { [ ! -s "$T/out" ] || fail "stdout is not empty"; }
empty_err() { [ ! -s "$T/err" ] || fail "stderr is not empty"; }
# unchanged FILE SUM: the file still has the checksum taken before.
sum() { sha256sum "$1" | cut -d' ' -f1; }
unchanged() { [ "$(sum "$1")" = "$2" ] || fail "'$1' was changed"; }

# ---- Fixtures
V='"version": {"version_format": '$FMT', "software": "1.1.0", "date": "2026-12-25", "time": "12:00:00"}'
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
printf '{"version": {"version_format": %s}}\n' "$NEXT" >"$F/newer.json"
printf '{}\000{"vrfs": {}}\n' >"$F/nul.json"
printf '' >"$F/empty.json"
printf ' \n\t\n' >"$F/blank.json"
printf '{}\n' >"$F/no-version.json"
printf '[{"version": {"version_format": %s}}]\n' "$FMT" >"$F/array.json"
printf '{"version": {"software": "1.1.0"}, "vrfs": {}}\n' >"$F/no-format.json"
printf '{"version": {"version_format": "22"}}\n' >"$F/text-format.json"
printf '{"version": {"version_format": %s, "date": "2026-12-25"}}\n' "$FMT" >"$F/no-software.json"
printf '{"version": {"version_format": %s, "software": "one"}}\n' "$FMT" >"$F/bad-software.json"
# An older file that does not load: the reason is the load's error line; an
# upgrade step's programming-error line about the missing syslog node is not.
printf '{"version": {"version_format": 22}, "vrfs": {"blue": {"colour": "red"}}}\n' >"$F/old-unknown-key.json"
printf '{"version": {"version_format": 22}, "vrfs": {"blue": {"description": 5}}}\n' >"$F/old-bad-value.json"
# NAT reasons are told at their place in the file.
printf '{%s, "nat": {"destination": {"rulesets": {"from-outside": {"from": {"ruleset_type": "interface", "interface": "gigabitethernet 1/0/1"}, "rules": {"rule 10": {"enable": true}}}}}}}\n' "$V" >"$F/nat-rule.json"
printf '{%s, "nat": {"source": {"rulesets": {"to-out": {"to": {"ruleset_type": "zone", "zone": "nowhere"}}}}}}\n' "$V" >"$F/nat-zone.json"
printf '{%s, "nat": {"destination": {"rulesets": {"web": {"vrf-instance": "nope"}}}}}\n' "$V" >"$F/nat-vrf.json"
# Converted down, it is longer than the 512 bytes that $LIMITED lets a file have.
printf '{"version": {"version_format": 21}, "vrfs": {"blue": {"description": "%0900d"}}}\n' 0 >"$F/big21.json"
# LIMITED CMD...: runs CMD with files limited to 512 bytes, where a longer
# write fails with "File too large" (the program's own messages are shorter).
LIMITED="$T/limited"
printf '#!/bin/sh\ntrap "" XFSZ\nulimit -f 1\nexec "$@"\n' >"$LIMITED"
chmod +x "$LIMITED"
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
out "configuration format $FMT"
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
out "'$F/old.json' is valid (upgraded in memory to format $FMT; the file is unchanged)"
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
err_is "zexconfig: '$F/syntax.json' is not JSON: syntax error at byte 71 (line 3)"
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
run "a newer format -v adds the library's warning" 1 -v validate "$F/newer.json"
err "zexconfig: '$F/newer.json' has format $NEXT, newer than format $FMT of this library"
err "because it is next-step software release"
printf '{"version": {"version_format": 1}, "ntp": {"servers": {"ntp.example.com": {}, "192.0.2.1": {}}}}\n' >"$F/ntp-host.json"
run "an upgrade's left-out value is said without -v" 0 validate "$F/ntp-host.json"
err 'zexconfig: warning: ntp.servers["ntp.example.com"]: '
err ' left out: '
out "'$F/ntp-host.json' is valid (upgraded in memory"
no_err "%ZEX_CONFIG"
printf '{%s, "interfaces": {"ports": {"gigabitethernet 1/0/1": {"qos": {"mode": "drop-it"}}}}}\n' "$V" >"$F/unknown-word.json"
run "a word an enumeration lacks is said without -v" 0 validate "$F/unknown-word.json"
err_is 'zexconfig: warning: interfaces.ports["gigabitethernet 1/0/1"].qos.mode: drop-it: a word its enumeration does not know, not kept'
run "a missing file" 1 validate "$F/none.json"
err "zexconfig: cannot read '$F/none.json': No such file or directory"
run "a directory" 1 validate "$F/dir"
err "zexconfig: '$F/dir' is a directory, not a configuration file"
run "a FIFO is not waited on" 1 validate "$F/fifo"
err "is a FIFO, not a configuration file"

# ---- A file that is no configuration: one line that says why, the same for
# every verb (the library's "failed to get version format" and its
# programming-error lines only with -v), and nothing written.
# no_config FILE VERBS REASON: each of VERBS refuses FILE with that reason alone.
no_config() {
  file=$1
  verbs=$2
  shift 2
  sum_before=$(sum "$F/$file")
  for verb in $verbs; do
    case $verb in
    validate) run "validate $file" 1 validate "$F/$file" ;;
    apply) run "apply $file" 1 apply "$F/$file" "$F/never.json" ;;
    downgrade) run "downgrade $file" 1 downgrade "$F/$file" 20 ;;
    esac
    err_is "zexconfig: '$F/$file' $*"
    empty_out
  done
  unchanged "$F/$file" "$sum_before"
  [ ! -e "$F/never.json" ] || fail "apply wrote '$F/never.json'"
}
ALL="validate apply downgrade"
no_config empty.json "$ALL" "is empty"
no_config blank.json "$ALL" "holds only white space, no configuration"
no_config syntax.json "$ALL" "is not JSON: syntax error at byte 71 (line 3)"
no_config nul.json "$ALL" "has text after a NUL byte at byte 2"
no_config no-version.json "$ALL" 'has no "version": {"version_format": N}'
no_config no-format.json "$ALL" 'has no "version": {"version_format": N}'
no_config array.json "$ALL" "holds an array, not an object: a configuration is one JSON object"
no_config text-format.json "$ALL" 'has a "version_format" that is no whole number'
no_config newer.json "validate apply" \
  "has format $NEXT, newer than format $FMT of this library: it was written by a later release and is not loaded"
no_config newer.json downgrade "has format $NEXT; only files of formats 13 to 25 can be converted down"
no_config no-software.json "validate apply" \
  "has format $FMT but no \"software\" in its \"version\" object: the release that wrote it, such as \"1.1.0\""
no_config bad-software.json "validate apply" \
  "has format $FMT but its \"software\" is no release such as \"1.1.0\" (major.minor.patch)"
run "-v adds the library's own lines" 1 -v validate "$F/no-version.json"
err "zexconfig: '$F/no-version.json' has no \"version\": {\"version_format\": N}"
err "  <ZEXconfig_check_version> failed to get version format"
err "PTR_IS_NULL: version_json"

# ---- A refusal says its reason, and the lines of the step that failed only
run "a refusal without the unrelated warnings" 1 validate "$F/refused.json"
err_is "zexconfig: '$F/refused.json' is refused" \
  "  check 'boot host auto-config': please first unconfigure 'ip dhcp client ignore tftp-server-address' on at least one interface with active DHCP client"
run "-v adds them" 1 -v validate "$F/refused.json"
err "WARNING!!! the device can be accessed using the admin user with the default password"
# A member of an older file that the current format has no place for is left
# out with a warning; the rest of the file loads.
run "an older file's member without a place is left out" 0 validate "$F/old-unknown-key.json"
err "zexconfig: warning: vrfs[\"blue\"].colour: \"red\": left out: the current format has no place for it"
run "an older file that does not load" 1 validate "$F/old-bad-value.json"
err "zexconfig: '$F/old-bad-value.json' was not loaded"
err "  <ZEXobject_json_parse> vrfs[\"blue\"].description: wrong JSON type (a string is expected): 5"
no_err "PTR_IS_NULL"
no_err "ZEXconfig_deserialize"
[ "$(wc -l <"$T/err")" -eq 2 ] || fail "more than the load's reason"
run "-v adds the upgrade step's line and the load's log lines" 1 -v validate "$F/old-bad-value.json"
# The step's source line is the log's, not the program's: any line passes.
grep -qE -- 'update_syslog_file:[0-9]+> PTR_IS_NULL: syslog_json' "$T/err" || fail "stderr lacks: update_syslog_file:<line>> PTR_IS_NULL: syslog_json"
err "<ZEXconfig_deserialize:530> ZEXobject_json_parse failed"
run "a NAT rule is named in the file" 1 validate "$F/nat-rule.json"
err_is "zexconfig: '$F/nat-rule.json' is refused" \
  '  nat.destination.rulesets["from-outside"].rules["rule 10"]: please, set these parameters for rule 10:' \
  "      'action'"
run "a NAT ruleset's binding is named in the file" 1 apply "$F/nat-zone.json" "$F/never.json"
err_is "zexconfig: '$F/nat-zone.json' is refused" \
  "  nat.source.rulesets[\"to-out\"].to.zone: check source NAT ruleset 'to-out': security zone 'nowhere' does not exist"
[ ! -e "$F/never.json" ] || fail "a refused apply wrote '$F/never.json'"
run "a NAT ruleset is named in the file" 1 validate "$F/nat-vrf.json"
err_is "zexconfig: '$F/nat-vrf.json' is refused" \
  "  nat.destination.rulesets[\"web\"].vrf-instance: check destination NAT ruleset 'web' : VRF 'nope' not exist"

# ---- validate --prefix keeps the library's work files there, and only there
run "validate --prefix of an older file" 0 --prefix "$T/vwork" validate "$F/old.json"
unchanged "$F/old.json" "$OLD"
for w in tmp/tmp_conf tmp/updated_configs/version_22.json tmp/updated_configs/version_$FMT.json; do
  [ -f "$T/vwork/$w" ] || fail "no $w below --prefix"
done
stray=$(cd "$T/vwork" && find . -type f ! -path ./tmp/tmp_conf ! -path './tmp/updated_configs/version_*.json')
[ -z "$stray" ] || fail "validate wrote other files below --prefix: $stray"
grep -q "\"version_format\":	$FMT" "$T/vwork/tmp/tmp_conf" || fail "tmp_conf is not the upgraded text"
grep -q '"version_format":	22' "$T/vwork/tmp/updated_configs/version_22.json" ||
  fail "version_22.json is not the text before the step from format 22"
run "validate --prefix of a current file" 0 --prefix "$T/vwork-current" validate "$F/current.json"
[ "$(cd "$T/vwork-current" && find . -type f)" = "./tmp/updated_configs/version_$FMT.json" ] ||
  fail "a current file left other work files than version_$FMT.json: $(cd "$T/vwork-current" && find . -type f)"
cmp -s "$F/current.json" "$T/vwork-current/tmp/updated_configs/version_$FMT.json" ||
  fail "version_$FMT.json is not the text loaded"
# The upgraded text cannot be stored below --prefix: the reason names the
# work file and what the system said.
mkdir -p "$T/blocked/tmp/tmp_conf/x"
for verb in validate apply; do
  if [ $verb = validate ]; then run "$verb: tmp_conf cannot be written" 1 --prefix "$T/blocked" validate "$F/old.json"
  else run "$verb: tmp_conf cannot be written" 1 --prefix "$T/blocked" apply "$F/old.json" "$F/never.json"; fi
  err_is "zexconfig: '$F/old.json' was not loaded" \
    "  <ZEXconfig_load> '$F/old.json': the upgraded configuration cannot be stored in the work file '$T/blocked/tmp/tmp_conf': Is a directory"
  unchanged "$F/old.json" "$OLD"
  [ ! -e "$F/never.json" ] || fail "apply wrote '$F/never.json'"
done
run "the help says what validate writes" 0 --help
out "validate it; writes nothing but the work files below --prefix"
out "DIR/tmp/updated_configs/version_N.json (the text"

# ---- apply: never changes its input, writes only regular files
run "apply an older file" 0 apply "$F/old.json" "$F/out.json"
out "loaded '$F/old.json' into the candidate configuration (upgraded in memory; the file is unchanged)"
out "saved the running configuration to '$F/out.json'"
empty_err
unchanged "$F/old.json" "$OLD"
grep -q "\"version_format\":	$FMT" "$F/out.json" || fail "out.json is not of format $FMT"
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
[ -f "$T/work/tmp/updated_configs/version_$FMT.json" ] || fail "no work file below --prefix"
unchanged "$F/old.json" "$OLD"
# An OUT that is IN under any name is refused before any work.
cp "$F/old.json" "$F/in.json"
ln -s in.json "$F/link-to-in"
ln -s link-to-in "$F/link-to-link-to-in"
ln "$F/in.json" "$F/hard-link-to-in.json"
mkdir "$F/sub"
ln -s . "$F/here"
IN=$(sum "$F/in.json")
for o in in.json link-to-in link-to-link-to-in hard-link-to-in.json sub/../in.json here/in.json; do
  run "apply IN over IN as $o" 1 apply "$F/in.json" "$F/$o"
  err_is "zexconfig: '$F/$o' is the same file as the input '$F/in.json': apply never replaces its input"
  empty_out
  unchanged "$F/in.json" "$IN"
done
run "apply through a link to IN over IN" 1 apply "$F/link-to-link-to-in" "$F/in.json"
err_is "zexconfig: '$F/in.json' is the same file as the input '$F/link-to-link-to-in': apply never replaces its input"
unchanged "$F/in.json" "$IN"
[ -L "$F/link-to-in" ] && [ -L "$F/link-to-link-to-in" ] || fail "a link to IN was replaced"
# An empty OUT names no file: refused before any work.
run "apply to an empty OUT" 2 apply "$F/old.json" ""
err "zexconfig: the output file name is empty: apply saves to OUT"
err "usage: zexconfig"
empty_out
# A write that fails says the system's reason.
run "apply into a missing directory" 1 apply "$F/current.json" "$F/none/out.json"
err_is "zexconfig: '$F/none/out.json' could not be written" \
  "  %ZEX_CONFIG-E-ERR: <ZEXconfig_save> can't write json representation to '$F/none/out.json': No such file or directory"
run "apply below a file" 1 apply "$F/current.json" "$F/current.json/out.json"
err_is "zexconfig: '$F/current.json/out.json' could not be written" \
  "  %ZEX_CONFIG-E-ERR: <ZEXconfig_save> can't write json representation to '$F/current.json/out.json': Not a directory"
unchanged "$F/current.json" "$CURRENT"

# ---- downgrade: says why it cannot
run "downgrade" 0 downgrade "$F/f21.json" 20
out "'$F/f21.json' now has format 20"
run "downgrade to the format the file has" 0 downgrade "$F/f21.json" 20
out "already has format 20"
F20=$(sum "$F/f21.json")
run "downgrade to a newer format" 1 downgrade "$F/f21.json" 22
err "zexconfig: '$F/f21.json' is older than format 22: not converted"
run "downgrade a current file" 1 downgrade "$F/current.json" 20
err "zexconfig: '$F/current.json' has format $FMT; only files of formats 13 to 25 can be converted down"
run "downgrade below format 12" 1 downgrade "$F/f21.json" 5
err "zexconfig: format 5 cannot be reached: the oldest format is 12"
for n in 99999999999 -99999999999 2147483648; do
  run "downgrade to $n" 1 downgrade -- "$F/f21.json" "$n"
  err_is "zexconfig: format $n is out of range: a file converts down to a format from 12 to 24"
done
BIG21=$(sum "$F/big21.json")
WRAP=$LIMITED
run "a downgrade that cannot be written says why" 1 downgrade "$F/big21.json" 20
WRAP=
err_is "zexconfig: '$F/big21.json' could not be converted from format 21 to 20, or not written" \
  "  %ZEX_CONFIG-E-ERR: <ZEXconfig_downgrade_config_file> can't write json representation to '$F/big21.json': File too large"
unchanged "$F/big21.json" "$BIG21"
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

# ---- Limits of memory (ulimit -v) and of file size (ulimit -f). Every run
# ends with status 0 or 1, never by a signal (no abort, no SIGXFSZ, which the
# program ignores itself: the wrapper gives it the default action back); a
# failure names memory or size with the file; nothing is left in TMPDIR; OUT
# changes only when the run saved it; a valid file is never called no JSON.
BOUND="$T/bound"
printf '#!/bin/sh\nulimit $BOUND_LIMIT || exit 99\nexec env --default-signal=XFSZ "$@"\n' >"$BOUND"
chmod +x "$BOUND"
# bound NAME LIMIT ARGS...: runs the program under the limit ("-v KB", "-f BLOCKS").
bound() {
  CASE=$1
  BOUND_LIMIT=$2
  export BOUND_LIMIT
  shift 2
  WRAP=$BOUND
  invoke "$@"
  WRAP=
  case $STATUS in
  0) ;;
  1) no_out "saved the running configuration" ;;
  *) fail "exit status $STATUS: neither done nor refused" ;;
  esac
  no_err "not JSON"
  no_err "is not a configuration"
  no_err "terminate called"
}
no_out() { ! grep -qF -- "$1" "$T/out" || fail "stdout holds: $1"; }
# A current and an older file with megabytes of blanks, which every copy of
# the text the run takes must hold.
pad() { head -c 3000000 /dev/zero | tr '\0' ' '; }
{ printf '{%s, ' "$V"; pad; printf '"vrfs": {"blue": {"description": "customer"}}}\n'; } >"$F/padded.json"
{ printf '{"version": {"version_format": 22}, '; pad; printf '"vrfs": {"blue": {}}}\n'; } >"$F/padded-old.json"
printf 'before\n' >"$F/bound-out.json"
BEFORE=$(sum "$F/bound-out.json")
# The room a small file validates in, the peak of the address space of one
# run, read while it runs: most of it is the configuration block, whose size
# this library sets.
"$Z" validate "$F/current.json" >/dev/null 2>&1 &
pid=$!
hi=
while peak=$(sed -n 's/^VmPeak:[^0-9]*\([0-9]*\) kB$/\1/p' "/proc/$pid/status" 2>/dev/null) && [ -n "$peak" ]; do
  hi=$peak
done
wait "$pid" || hi=
CASE="ulimit -v: the room of a run"
STATUS=-
: >"$T/out"
: >"$T/err"
[ -n "$hi" ] || fail "the peak of a run that validates was not read"
rm -rf "${TMPDIR:?}"/*
# From below that room to where the padded files load: the run fails in its
# set-up, its read, the library's load, the copy to the running
# configuration or the save, each for memory, or it is done.
if [ -n "$hi" ]; then
  step=0
  for kb in $((hi - 1024)) $((hi + 1024)) $((hi + 2560)) $((hi + 4096)) $((hi + 5632)) $((hi + 8192)) \
    $((hi + 24576)); do
    if [ $((step % 2)) = 0 ]; then in=padded.json; else in=padded-old.json; fi
    step=$((step + 1))
    bound "apply $in under ulimit -v $kb" "-v $kb" apply "$F/$in" "$F/bound-out.json"
    if [ "$STATUS" = 1 ]; then
      err "out of memory"
      unchanged "$F/bound-out.json" "$BEFORE"
    elif [ "$STATUS" = 0 ]; then
      out "saved the running configuration to '$F/bound-out.json'"
      printf 'before\n' >"$F/bound-out.json"
    fi
  done
  # The last limits suffice: the sweep reached the runs that are done.
  [ "$STATUS" = 0 ] || fail "apply does not run with $kb kB of address space"
fi
# A file limit stops the copy of the input, an upgrade's snapshot or the
# save, each with the file that is too large.
FULL=tests/roundtrip/full.json
bound "ulimit -f stops the copy of the input" "-f 100" apply "$FULL" "$F/bound-out.json"
[ "$STATUS" = 1 ] || fail "not refused"
err "zexconfig: cannot copy '$FULL' to the work file '$TMPDIR/zexconfig."
err "/input.json': File too large"
unchanged "$F/bound-out.json" "$BEFORE"
printf '{"version": {"version_format": 22}, "vrfs": {%s}}\n' \
  "$(i=0; while [ $i -lt 40 ]; do [ $i = 0 ] || printf ', '; printf '"v%d": {}' $i; i=$((i + 1)); done)" \
  >"$F/many-old.json"
bound "ulimit -f stops an upgrade's snapshot" "-f 1" apply "$F/many-old.json" "$F/bound-out.json"
err_is "zexconfig: '$F/many-old.json' was not loaded" \
  "  <update_version> can't write json representation to '/tmp/updated_configs/version_22.json': File too large" \
  "  <ZEXconfig_load> Update is failed!"
unchanged "$F/bound-out.json" "$BEFORE"
bound "ulimit -f stops the save" "-f 8" apply "$F/current.json" "$F/bound-out.json"
err_is "zexconfig: '$F/bound-out.json' could not be written" \
  "  %ZEX_CONFIG-E-ERR: <ZEXconfig_save> can't write json representation to '$F/bound-out.json': File too large"
unchanged "$F/bound-out.json" "$BEFORE"

# ---- A kill, an interrupt or a hang-up: the private directory is removed,
# and the program ends by that signal. The run is stopped once its directory
# exists, sent the signal and let go on (a few tries, should a run end before
# it is stopped). A background job would start with SIGINT ignored, and one
# under nohup with SIGHUP, which the program leaves ignored: env gives each
# signal its default action back.
for signal in TERM:15 INT:2 HUP:1; do
  sig=${signal%:*}
  CASE="SIG$sig removes the private directory"
  CASES=$((CASES + 1))
  STATUS=-
  caught=
  for try in 1 2 3; do
    env --default-signal=HUP,INT,TERM "$Z" validate "$F/current.json" >"$T/out" 2>"$T/err" &
    pid=$!
    while [ -z "$(ls -A "$TMPDIR")" ] && kill -0 "$pid" 2>/dev/null; do :; done
    if kill -STOP "$pid" 2>/dev/null && [ -n "$(ls -A "$TMPDIR")" ]; then caught=1; fi
    kill -"$sig" "$pid" 2>/dev/null || true
    kill -CONT "$pid" 2>/dev/null || true
    STATUS=0
    wait "$pid" || STATUS=$?
    [ -z "$caught" ] || break
  done
  [ -n "$caught" ] || fail "no run was caught with its private directory"
  [ "$STATUS" = $((128 + ${signal#*:})) ] || fail "the exit status does not tell SIG$sig"
  [ -z "$(ls -A "$TMPDIR")" ] || fail "left behind in TMPDIR: $(ls -A "$TMPDIR")"
done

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
