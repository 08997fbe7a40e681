#!/usr/bin/env bash
# Frame time of a busy-room benchmark for two builds, run in turns on one core, so that a drift
# of the machine's speed (other work, clock changes) falls on both alike. Prints each pair and
# the median of the ratios, new / base.
#   bench/compare_busy_room.sh <base-build> <new-build> [pairs=6] [filter=stress] [core=6]
# The builds are configured with -DKL_BENCH=ON and have bench_busy_room built.
set -euo pipefail
[[ $# -ge 2 ]] || { sed -n 2,6p "$0" >&2; exit 2; }
base=$1/bench/bench_busy_room new=$2/bench/bench_busy_room
pairs=${3:-6} filter=${4:-stress} core=${5:-6}
for b in "$base" "$new"; do
    [[ -x $b ]] || { echo "no $b: configure with -DKL_BENCH=ON and build bench_busy_room" >&2; exit 1; }
done

# Mean frame milliseconds of one run.
frame_ms() {
    taskset -c "$core" "$1" --benchmark_filter="$filter" 2>/dev/null |
        grep -o 'frame_ms_mean=[0-9.]*' | cut -d= -f2
}

ratios=()
for ((i = 1; i <= pairs; ++i)); do
    b=$(frame_ms "$base")
    n=$(frame_ms "$new")
    r=$(awk -v b="$b" -v n="$n" 'BEGIN { printf "%.3f", n / b }')
    ratios+=("$r")
    printf 'pair %d: base %.3f ms  new %.3f ms  ratio %s\n' "$i" "$b" "$n" "$r"
done
printf '%s\n' "${ratios[@]}" | sort -n |
    awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
                              printf "median ratio new / base: %.3f over %d pairs\n", m, NR }'
