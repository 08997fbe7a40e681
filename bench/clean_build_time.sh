#!/usr/bin/env bash
# Times clean release builds of commits on a fixed number of cores, one after the other, as
# ./test.sh configures them: bench/clean_build_time.sh [--cores N] COMMIT...
# Each commit is cloned from this repository into a scratch folder, built and removed again.
set -uo pipefail
CORES=8
if [ "${1:-}" = "--cores" ]; then
  CORES=$2
  shift 2
fi
[ $# -gt 0 ] || { echo "usage: $0 [--cores N] COMMIT..." >&2; exit 2; }
REPO=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT
i=0
for commit in "$@"; do
  i=$((i + 1))
  dir="$SCRATCH/$i"
  git clone -q "$REPO" "$dir" && git -C "$dir" checkout -q "$commit" || exit 1
  cmake -S "$dir" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKL_BENCH=ON >/dev/null
  start=$(date +%s.%N)
  taskset -c "0-$((CORES - 1))" cmake --build "$dir/build" -j "$CORES" >"$dir.log" 2>&1
  status=$?
  end=$(date +%s.%N)
  printf '%s: %.1f s on %d cores, %d steps, exit %d\n' "$commit" "$(awk "BEGIN { print $end - $start }")" "$CORES" \
    "$(grep -c '^\[' "$dir.log")" "$status"
  rm -rf "$dir"
done
