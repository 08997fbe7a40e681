# Sourced by the browser build's scripts: emscripten from Debian, with a config of its own.
# Debian's config freezes emscripten's cache (FROZEN_CACHE); ours lets it build its system
# libraries into build-web/deps/emcache once.
WEB_DIR=${WEB_DIR:-$PWD/build-web}
mkdir -p "$WEB_DIR/deps"
export EM_CONFIG=$WEB_DIR/deps/emscripten.config
export EM_CACHE=$WEB_DIR/deps/emcache
if [ ! -f "$EM_CONFIG" ]; then
  sed -e 's/^FROZEN_CACHE *=.*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten >"$EM_CONFIG"
  printf "\nCACHE = '%s'\n" "$EM_CACHE" >>"$EM_CONFIG"
fi
# Optimised links run Debian's acorn through node.
export NODE_PATH=/usr/share/nodejs
# WebAssembly SIMD: every browser that has WebGL2 on a phone today runs it.
WEB_CFLAGS="-msimd128"
