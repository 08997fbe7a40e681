#!/usr/bin/env bash
# The browser build: WebAssembly + WebGL2 with Debian's emscripten.
#   scripts/web.sh build                        writes the site to build-web/site/
#   scripts/web.sh serve [--port N] [--host A]  builds it and serves it (127.0.0.1:8080) until Ctrl-C
#   scripts/web.sh test                         builds it and runs the browser test (headless Chromium)
#   scripts/web.sh bench                        a busy room's frame cost, browser against native
# The site is static (index.html, kickline.js, kickline.wasm, kickline.data and the music's
# kickline-music.js and kickline-music.data), for any web server.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
SITE=$ROOT/build-web/site
GAME=$ROOT/build-web/game

install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq >/dev/null || true
  $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
}

build() {
  scripts/deps.sh
  install_packages emscripten dpkg-dev python3-fonttools
  scripts/web_deps.sh
  source scripts/web_env.sh
  /usr/bin/python3 tools/gen_font_subset.py --check
  emcmake cmake -S . -B "$GAME" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKL_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$WEB_CFLAGS" -DCMAKE_C_FLAGS="$WEB_CFLAGS" >/dev/null
  cmake --build "$GAME" -j "$(nproc)" --target kickline
  rm -rf "$SITE"
  mkdir -p "$SITE"
  cp "$GAME/kickline.js" "$GAME/kickline.wasm" "$GAME/kickline.data" "$SITE/"
  music_package
  local sizes
  sizes=$(for f in kickline.wasm kickline.data; do printf '"%s": %s, ' "$f" "$(stat -c %s "$SITE/$f")"; done)
  sed "s|/\*FILE_SIZES\*/|${sizes%, }|" scripts/web/index.html >"$SITE/index.html"
  echo "Site written to build-web/site/:"
  for f in index.html kickline.js kickline.wasm kickline.data kickline-music.js kickline-music.data; do
    printf '  %-14s %9s bytes, %9s gzip-compressed\n' "$f" "$(stat -c %s "$SITE/$f")" "$(gzip -9 -c "$SITE/$f" | wc -c)"
  done
}

# The music loops, left out of kickline.data (they would double the first download): a package
# of their own that the page loads beside the game.
music_package() {
  local args=()
  for f in resources/Sounds/Music*.wav; do args+=("$ROOT/$f@/resources/Sounds/$(basename "$f")"); done
  /usr/bin/python3 /usr/share/emscripten/tools/file_packager.py "$SITE/kickline-music.data" \
    --preload "${args[@]}" --js-output="$SITE/kickline-music.js" >/dev/null
}

serve() {
  local port=8080 host=127.0.0.1
  while [ $# -gt 0 ]; do
    case "$1" in
    --port) port=${2:?--port needs a number}; shift 2 ;;
    --host) host=${2:?--host needs an address}; shift 2 ;;
    *) echo "web.sh serve: unknown option $1" >&2; exit 2 ;;
    esac
  done
  [[ "$port" =~ ^[0-9]+$ ]] && [ "$port" -ge 1 ] && [ "$port" -le 65535 ] || { echo "--port needs a number from 1 to 65535" >&2; exit 2; }
  build
  echo "Kickline is at http://$host:$port/ (Ctrl-C stops it)"
  [ "$host" = 127.0.0.1 ] || echo "A phone on the same network opens http://$host:$port/"
  exec /usr/bin/python3 -m http.server --bind "$host" --directory "$SITE" "$port"
}

case "${1:-}" in
build) build ;;
serve) shift; serve "$@" ;;
test) build; install_packages chromium python3-websocket; exec /usr/bin/python3 tools/web_test.py "$SITE" ;;
bench)
  build
  install_packages chromium python3-websocket
  cmake --build "$GAME" -j "$(nproc)" --target kickline_bench
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKL_BENCH=ON >/dev/null
  cmake --build build -j "$(nproc)" --target bench_busy_room
  # One core for both, so that neither gets more of the machine.
  exec taskset -c "$(($(nproc) - 1))" bench/web/compare.py build "$GAME/bench" "${@:2}"
  ;;
*) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
esac
