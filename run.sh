#!/usr/bin/env bash
# Installs what is missing, builds, and plays Kickline (headless when there is no display).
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
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
  echo "No display found: running headless (pass --frames N to stop after N frames)."
  exec ./build/kickline --headless "$@"
fi
exec ./build/kickline "$@"
