#!/usr/bin/env bash
# Fuzzes one reader of outside data with libFuzzer: tools/fuzz.sh TARGET MINUTES
# TARGET is a fuzz/ program without its "fuzz_" prefix (savefile, preferences, template, scene, wav,
# date, remote_config). Builds with clang (installed when missing) into build-fuzz/, starts from the
# seed corpus in fuzz/corpus/fuzz_TARGET and keeps new inputs in build-fuzz/corpus/. A crasher is
# written to fuzz/corpus/fuzz_TARGET/ so the normal build replays it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ne 2 ] || ! [[ "$2" =~ ^[0-9]+$ ]]; then
  echo "usage: tools/fuzz.sh TARGET MINUTES" >&2
  exit 2
fi
TARGET="fuzz_$1"
MINUTES="$2"
[ -f "fuzz/$TARGET.cpp" ] || { echo "no fuzz target fuzz/$TARGET.cpp" >&2; exit 2; }

scripts/deps.sh
if ! command -v clang++ >/dev/null || ! dpkg-query -W -f='${Status}' libclang-rt-dev 2>/dev/null | grep -q "ok installed"; then
  echo "Installing clang"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq >/dev/null || true
  $SUDO apt-get install -y -qq clang libclang-rt-dev >/dev/null
fi

LAUNCHER=()
command -v ccache >/dev/null && LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DKL_FUZZ=ON -DKL_BENCH=OFF -DKL_WERROR=OFF "${LAUNCHER[@]}" >/dev/null
cmake --build build-fuzz -j "${FUZZ_JOBS:-$(nproc)}" --target "$TARGET"

WORK="build-fuzz/corpus/$TARGET"
mkdir -p "$WORK"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
STATUS=0
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
  "build-fuzz/fuzz/$TARGET" -max_total_time=$((MINUTES * 60)) -max_len=300000 -timeout=20 \
  -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="fuzz/corpus/$TARGET/crash-" \
  "$WORK" "fuzz/corpus/$TARGET" || STATUS=$?

# An empty crasher is no input that crashes (a failure outside the target, at exit say): it would
# replay as a pass forever, so it is not kept.
for crash in "fuzz/corpus/$TARGET"/crash-*; do
  [ -e "$crash" ] && [ ! -s "$crash" ] || continue
  echo "fuzz.sh: $crash is empty, so it shows no crashing input; removed (exit status $STATUS)" >&2
  rm -f "$crash"
  [ "$STATUS" -ne 0 ] || STATUS=1
done
exit "$STATUS"
