#!/usr/bin/env bash
# Installs what is missing, builds, and plays Kickline. With no display the bot plays every level
# headless, one line per level, and the run ends.
set -euo pipefail
cd "$(dirname "$0")"
# --web [--port N] [--host ADDR]: builds the browser version and serves it until Ctrl-C.
if [ "${1:-}" = "--web" ]; then
  shift
  exec scripts/web.sh serve "$@"
fi
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKL_BENCH=OFF >/dev/null
cmake --build build --target kickline
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [[ " $* " == *" --headless "* ]]; then
  exec ./build/kickline "$@"
fi
ARGS=(--headless)
# A run that says when it ends (a replay, a frame count, the bot) is left as asked; any other
# would run unseen for ever, so the bot plays it.
if [[ " $* " != *" --replay "* && " $* " != *" --frames "* && " $* " != *" --autoplay "* ]]; then
  ARGS+=(--autoplay)
fi
# Without a data folder of its own the bot plays on a throwaway one: the player's save is not its.
if [[ " $* " != *" --data-dir "* && " ${ARGS[*]} $* " == *" --autoplay "* ]]; then
  DATA=$(mktemp -d)
  trap 'rm -rf "$DATA"' EXIT
  ARGS+=(--data-dir "$DATA")
  # One line a level: the log only says what went wrong.
  [[ " $* " == *" --log-level "* ]] || ARGS+=(--log-level warning)
  echo "No display found: the bot plays every level headless on a throwaway save (--data-dir DIR keeps one)."
else
  echo "No display found: running headless."
fi
./build/kickline "${ARGS[@]}" "$@"
