#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in the normal build, once with
# AddressSanitizer and UndefinedBehaviorSanitizer. The tests include the replay of every fuzz
# corpus (fuzz/corpus/, crashers found included) through the fuzz targets built as plain programs.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
JOBS=$(nproc)

# `phase NAME` starts a phase: a heading now, its time in the summary at the end.
PHASES=()
PHASE_START=$SECONDS
phase() {
  phase_end
  PHASE_NAME="$1"
  PHASE_START=$SECONDS
  echo "=== $PHASE_NAME"
}
phase_end() {
  [ -n "${PHASE_NAME:-}" ] && PHASES+=("$(printf '%-28s %4d s' "$PHASE_NAME" $((SECONDS - PHASE_START)))")
  PHASE_NAME=""
}

# The layers stay apart: the check passes on the tree and fails on a probe of each rule.
phase "layer check"
tools/check_layers.sh
# probe FILE LINE WHAT: the check must fail on a tree holding only FILE, made of LINE.
probe() {
  local tree
  tree=$(mktemp -d)
  mkdir -p "$(dirname "$tree/$1")"
  printf '%b\n' "$2" >"$tree/$1"
  if tools/check_layers.sh "$tree" 2>/dev/null; then
    echo "The layer check missed $3" >&2
    exit 1
  fi
  rm -rf "$tree"
}
probe objects/Probe.cpp '#include <btBulletDynamicsCommon.h>' "a game source including Bullet"
probe objects/Probe.cpp '#ifdef __EMSCRIPTEN__\n#endif' "a platform test in a game folder"
probe platform/core/Probe.cpp '#include "flow/LevelRun.h"' "an engine source including a game header"
probe framework/Probe.h '#include "ui/Panel.h"' "a framework header including a game header"
probe audio/Probe.cpp '#include "player/PlayerController.h"' "a service folder including gameplay"
probe ui/Probe.cpp '#include "bot/AutoPlayer.h"' "a game folder including the bots"
# The C++ sources keep to .clang-format (clang-format 14: another version formats differently).
phase "format check"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 --dry-run --Werror
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen

phase "build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKL_BENCH=ON >/dev/null
cmake --build build -j "$JOBS"
phase "tests"
ctest --test-dir build --output-on-failure -j "$JOBS"

phase "sanitizer build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKL_SANITIZE=ON -DKL_BENCH=OFF >/dev/null
cmake --build build-asan -j "$JOBS"
phase "sanitizer tests"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$JOBS"

# The game itself, start to end, headless.
phase "headless run"
DATA=$(mktemp -d)
./build/kickline --headless --frames 90 --data-dir "$DATA" --log-level warning
rm -rf "$DATA"

# The bot plays every shipped level from a fresh data folder (each must be won, with a start and
# a win event in the analytics log and the stored level advanced); its recorded run, replayed
# headless, must end in the same world state.
phase "bot"
DATA=$(mktemp -d)
BOT_STATUS=0
./build/kickline --headless --autoplay --data-dir "$DATA" --log-level warning \
  --analytics-log "$DATA/analytics.jsonl" --record "$DATA/run.replay" | tee "$DATA/bot.txt" || BOT_STATUS=$?
python3 tools/check_bot_run.py "$DATA" "$DATA/bot.txt" "$DATA/analytics.jsonl"
[ "$BOT_STATUS" -eq 0 ]
phase "replay"
# Replayed over another player's save (another level, skin and speed), which it leaves as it was.
REPLAY=$(mktemp -d)
OTHER='{"PlayerData": {"CurrentLevel": 9, "CurrentRoleID": 2}, "Settings": {"mFloatDic": {"Value_MoveSpeed": 14}}}'
echo "$OTHER" >"$REPLAY/SaveFile.json"
./build/kickline --replay "$DATA/run.replay" --data-dir "$REPLAY" --log-level warning
[ "$(cat "$REPLAY/SaveFile.json")" = "$OTHER" ]
rm -rf "$DATA" "$REPLAY"
phase "web build and browser test"
# The browser build (which checks that its interface font still covers the game's texts), played
# in headless Chromium on a phone's touch screen.
scripts/web.sh test
phase_end
echo "=== times"
printf '%s\n' "${PHASES[@]}"
echo "All tests passed."
