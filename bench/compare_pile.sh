#!/usr/bin/env bash
# The pile scene in our engine and in another engine's harness for the same scene (one that takes
# bench_pile's options and prints the same fields), run in turns on one core so that a drift of
# the machine's speed falls on both alike. For each scene: every pair's line, then the medians of
# both and their ratios (ours / theirs) for the mean step in the first second, the mean step over
# the run, the worst step and the time until everything is asleep.
#   bench/compare_pile.sh <other-harness> [build=build] [pairs=3] [core=6] [scene options...]
# Without scene options: 20 rag-dolls and 40 crates (260 bodies), then 40 and 100 (540), each at
# 1/60 s; with them, that scene only. Our build is configured with -DKL_BENCH=ON.
set -euo pipefail
[[ $# -ge 1 ]] || { sed -n 2,9p "$0" >&2; exit 2; }
other=$1 build=${2:-build} pairs=${3:-3} core=${4:-6}
shift $(($# < 4 ? $# : 4))
ours="$build/bench/bench_pile"
for b in "$ours" "$other"; do
    [[ -x $b ]] || { echo "no $b" >&2; exit 1; }
done

# A field of a result line.
field() { grep -o "$1=[-0-9.]*" <<<"$2" | cut -d= -f2; }

median() { sort -n | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

compare() {
    local fields=(step_mean_first1s_us step_mean_us step_worst_us all_asleep_s)
    local -A mine theirs
    echo "scene: $*"
    for ((i = 1; i <= pairs; ++i)); do
        local a b
        a=$(taskset -c "$core" "$ours" "$@")
        b=$(taskset -c "$core" "$other" "$@")
        echo "  ours:   $a"
        echo "  theirs: $b"
        for f in "${fields[@]}"; do
            mine[$f]+="$(field "$f" "$a") "
            theirs[$f]+="$(field "$f" "$b") "
        done
    done
    for f in "${fields[@]}"; do
        local m t
        m=$(tr ' ' '\n' <<<"${mine[$f]}" | grep . | median)
        t=$(tr ' ' '\n' <<<"${theirs[$f]}" | grep . | median)
        awk -v f="$f" -v m="$m" -v t="$t" \
            'BEGIN { printf "  %-22s ours %9.3f  theirs %9.3f  ratio %s\n", f, m, t, (t > 0 ? sprintf("%.2f", m / t) : "-") }'
    done
}

if [[ $# -gt 0 ]]; then
    compare "$@"
else
    compare --dolls=20 --crates=40 --steps=600 --reps=3
    compare --dolls=40 --crates=100 --steps=600 --reps=3
fi
