#!/bin/bash
# Instructions per step of the scale benchmark, counted by callgrind over
# bench_scale_step at each scale, beside the references' counts: the ratios
# and growth exponents of a machine that nothing else disturbs (other
# processes move CPU times; they do not move instruction counts). The copy
# and need-to-apply are memory-bound, so their counts get no reference, only
# their growth. The growth between neighbouring scales is also given against
# the bytes of the file (and, for a save, of the text it writes), which the
# save step's log tells.
#     bench/instructions.sh BUILD_DIR [JOBS]
# The callgrind files stay in $ZEX_BENCH_CALLGRIND_DIR (a temporary directory
# by default) for callgrind_annotate.
set -euo pipefail
build=${1:?usage: $0 BUILD_DIR [JOBS]}
jobs=${2:-4}
step_bin=$(realpath "$build/bench/bench_scale_step")
out=${ZEX_BENCH_CALLGRIND_DIR:-$(mktemp -d)}
mkdir -p "$out"

# step, repetitions, the function whose calls are counted
specs=(
  "load 2 ZEXconfig_load"
  "readparse 2 *read_parse*"
  "check 2 ZEXconfig_check_configs"
  "save 2 ZEXconfig_save"
  "printwrite 2 *print_write*"
  "apply 2 ZEXconfig_copy_candidate_to_running"
  "fresh 2 ZEXconfig_copy_candidate_to_running"
  "need 2 ZEXconfig_need_to_apply"
)
run_one() {
  local step=$1 k=$2 n=$3 fn=$4
  valgrind --tool=callgrind --toggle-collect="$fn" --callgrind-out-file="$out/$step-$k.out" \
    "$step_bin" "$step" "$k" "$n" >"$out/$step-$k.log" 2>&1 || { echo "$step $k failed, see $out/$step-$k.log" >&2; return 1; }
  # The load step loads once before its repetitions: that load is counted too.
  local calls=$n
  [ "$step" = load ] && calls=$((n + 1))
  local total
  total=$(awk '/^(summary|totals):/ {print $2; exit}' "$out/$step-$k.out")
  echo "$step $k $((total / calls))"
}
export -f run_one
export out step_bin
for k in 1 2 4 8; do
  for s in "${specs[@]}"; do
    read -r step n fn <<<"$s"
    printf '%s %s %s %s\n' "$step" "$k" "$n" "$fn"
  done
done | xargs -P "$jobs" -L 1 bash -c 'run_one "$@"' _ >"$out/counts.txt"
# The sizes: "generated N bytes, saved M bytes" from each scale's save.
for k in 1 2 4 8; do
  sed -n 's/^generated \([0-9]*\) bytes, saved \([0-9]*\) bytes$/bytes '"$k"' \1 \2/p' "$out/save-$k.log"
done >>"$out/counts.txt"

awk '
  $1 == "bytes" { file[$2] = $3; saved[$2] = $4; next }
  { count[$1 " " $2] = $3 }
  END {
    split("load check save apply fresh need", steps, " ")
    ref["load"] = "readparse"; ref["check"] = "readparse"; ref["save"] = "printwrite"
    printf "%-10s %5s %14s %14s %7s %9s %9s %9s %9s\n", "step", "scale", "instructions", "reference", "ratio", "exp 1x..", "ref exp",
      "exp byte", "written"
    for (i = 1; i <= 6; ++i) {
      s = steps[i]
      for (k = 1; k <= 8; k *= 2) {
        o = count[s " " k]; r = (s in ref) ? count[ref[s] " " k] : 0
        printf "%-10s %5d %14d %14s %7s", s, k, o, r ? r : "-", r ? sprintf("%.2f", o / r) : "-"
        if (k > 1) printf " %9.2f", log(o / count[s " 1"]) / log(k); else printf " %9s", ""
        if (k > 1 && r) printf " %9.2f", log(r / count[ref[s] " 1"]) / log(k); else printf " %9s", ""
        # From the scale before, against the bytes.
        if (k > 1 && file[k] && file[k / 2]) printf " %9.2f", log(o / count[s " " k / 2]) / log(file[k] / file[k / 2])
        if (k > 1 && s == "save" && saved[k] && saved[k / 2]) printf " %9.2f", log(o / count[s " " k / 2]) / log(saved[k] / saved[k / 2])
        printf "\n"
      }
    }
  }' "$out/counts.txt"
echo "callgrind files in $out"
