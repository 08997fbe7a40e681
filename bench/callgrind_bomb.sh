#!/usr/bin/env bash
# Instructions per awake body-step of the bomb scene, in the window from the blast step to 34
# steps after it, for the game's tuned world and Bullet's defaults side by side, from one
# callgrind run of each. Also the worst single step of the window in both and their ratio.
#   bench/callgrind_bomb.sh [build-dir]    (default: build; needs valgrind and -DKL_BENCH=ON)
set -euo pipefail
build=${1:-build}
bench="$build/bench/bench_physics"
[[ -x $bench ]] || { echo "no $bench: configure with -DKL_BENCH=ON and build bench_physics" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Prints: <total Ir> <awake body-steps> <worst step Ir> <worst step>
measure() {
    local mode=$1 dir="$out/$1"
    mkdir -p "$dir"
    valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$dir/cg.out" \
        "$bench" --bomb-steps="$mode" >"$dir/steps.txt" 2>"$dir/valgrind.log" ||
        { cat "$dir/valgrind.log" >&2; exit 1; }
    local awake total worst
    awake=$(awk '$1 == "step" { n += $4 } END { print n }' "$dir/steps.txt")
    # One dump per step: its description names the step, its totals line counts the step's Ir.
    awk '/^desc: Trigger: Client Request: step/ { step = $NF }
         /^totals:/ { print step, $2 }' "$dir"/cg.out.* | sort -k2,2n >"$dir/per_step.txt"
    total=$(awk '{ s += $2 } END { print s }' "$dir/per_step.txt")
    worst=$(tail -n 1 "$dir/per_step.txt")
    echo "$total $awake ${worst#* } ${worst%% *}"
}

read -r t_total t_awake t_worst t_at <<<"$(measure tuned)"
read -r d_total d_awake d_worst d_at <<<"$(measure defaults)"
awk -v tt="$t_total" -v ta="$t_awake" -v tw="$t_worst" -v tat="$t_at" \
    -v dt="$d_total" -v da="$d_awake" -v dw="$d_worst" -v dat="$d_at" 'BEGIN {
    printf "%-16s %14s %12s %14s %12s %6s\n", "world", "Ir (window)", "awake b-st", "Ir/awake b-st", "worst Ir", "at"
    printf "%-16s %14d %12d %14.0f %12d %6d\n", "tuned", tt, ta, tt / ta, tw, tat
    printf "%-16s %14d %12d %14.0f %12d %6d\n", "bullet_defaults", dt, da, dt / da, dw, dat
    printf "worst step tuned / defaults: %.2f\n", tw / dw
}'
