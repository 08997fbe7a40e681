#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in the normal build, once with
# AddressSanitizer and UndefinedBehaviorSanitizer. The tests include the replay of every fuzz
# corpus (fuzz/corpus/, crashers found included) through the fuzz targets built as plain programs.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
JOBS=$(nproc)

# Game folders stay above the engine: the check passes on the tree and fails on a probe.
tools/check_layers.sh
PROBE=$(mktemp -d)
mkdir -p "$PROBE/objects"
echo '#include <btBulletDynamicsCommon.h>' >"$PROBE/objects/Probe.cpp"
if tools/check_layers.sh "$PROBE" 2>/dev/null; then
  echo "The layer check missed a probe include" >&2
  exit 1
fi
printf '#ifdef __EMSCRIPTEN__\n#endif\n' >"$PROBE/objects/Probe.cpp"
if tools/check_layers.sh "$PROBE" 2>/dev/null; then
  echo "The layer check missed a platform test in a game folder" >&2
  exit 1
fi
rm -rf "$PROBE"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKL_BENCH=ON >/dev/null
cmake --build build -j "$JOBS"
ctest --test-dir build --output-on-failure -j "$JOBS"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKL_SANITIZE=ON -DKL_BENCH=OFF >/dev/null
cmake --build build-asan -j "$JOBS"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$JOBS"

# The game itself, start to end, headless.
DATA=$(mktemp -d)
./build/kickline --headless --frames 90 --data-dir "$DATA" --log-level warning
rm -rf "$DATA"

# The bot plays every shipped level from a fresh data folder (each must be won, with a start and
# a win event in the analytics log and the stored level advanced); its recorded run, replayed
# headless in another fresh folder, must end in the same world state.
DATA=$(mktemp -d)
BOT_STATUS=0
./build/kickline --headless --autoplay --data-dir "$DATA" --log-level warning \
  --analytics-log "$DATA/analytics.jsonl" --record "$DATA/run.replay" | tee "$DATA/bot.txt" || BOT_STATUS=$?
python3 tools/check_bot_run.py "$DATA" "$DATA/bot.txt" "$DATA/analytics.jsonl"
[ "$BOT_STATUS" -eq 0 ]
REPLAY=$(mktemp -d)
./build/kickline --replay "$DATA/run.replay" --data-dir "$REPLAY" --log-level warning
rm -rf "$DATA" "$REPLAY"

# The browser build (which checks that its interface font still covers the game's texts), played
# in headless Chromium on a phone's touch screen.
scripts/web.sh test
echo "All tests passed."
