#!/usr/bin/env bash
# Builds the browser build's third-party libraries once into build-web/deps/prefix, from Debian's
# own source packages and compiled with Debian's emscripten (its ports would download at build
# time). A library already built is kept; delete build-web/deps to start over.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
DEPS=$ROOT/build-web/deps
PREFIX=$DEPS/prefix
SRC=$DEPS/src
JOBS=$(nproc)
source scripts/web_env.sh
mkdir -p "$SRC" "$PREFIX/include" "$PREFIX/lib"

# apt-get source needs deb-src entries: the same archive the machine already uses for packages.
add_deb_src() {
  apt-cache showsrc bullet 2>/dev/null | grep -q '^Package:' && return 0
  local list=/etc/apt/sources.list.d/kickline-deb-src.sources SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Adding deb-src entries for the machine's Debian archive ($list)"
  {
    for f in /etc/apt/sources.list.d/*.sources; do
      [ "$f" = "$list" ] && continue
      grep -q 'debian' "$f" || continue
      sed 's/^Types:.*/Types: deb-src/' "$f"
      echo
    done
  } | $SUDO tee "$list.tmp" >/dev/null
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*debian.*\)$/deb-src \1/p' /etc/apt/sources.list | $SUDO tee "${list%.sources}.list" >/dev/null
  fi
  $SUDO mv "$list.tmp" "$list"
  $SUDO apt-get update -qq >/dev/null
}

# Unpacks a Debian source package into $SRC/<name> (the version the archive serves).
fetch() {
  local pkg=$1
  [ -d "$SRC/$pkg" ] && return 0
  local tmp
  tmp=$(mktemp -d "$SRC/.fetch-XXXX")
  (cd "$tmp" && apt-get source -qq "$pkg" >/dev/null 2>&1) || { echo "apt-get source $pkg failed" >&2; exit 1; }
  local dir
  dir=$(find "$tmp" -mindepth 1 -maxdepth 1 -type d | head -1)
  mv "$dir" "$SRC/$pkg"
  rm -rf "$tmp"
}

# Configures, builds and installs one CMake project with emscripten; a stamp marks it done.
cmake_dep() {
  local name=$1 dir=$2
  shift 2
  [ -f "$DEPS/$name.done" ] && return 0
  local start=$SECONDS
  echo "web deps: building $name"
  emcmake cmake -S "$dir" -B "$DEPS/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$WEB_CFLAGS" -DCMAKE_CXX_FLAGS="$WEB_CFLAGS" "$@" \
    >"$DEPS/$name.log" 2>&1 || { tail -30 "$DEPS/$name.log" >&2; exit 1; }
  cmake --build "$DEPS/build-$name" -j "$JOBS" ${TARGETS:+--target $TARGETS} >>"$DEPS/$name.log" 2>&1 ||
    { tail -30 "$DEPS/$name.log" >&2; exit 1; }
  if [ -n "${TARGETS:-}" ]; then
    "${INSTALL_STEP:?}" "$DEPS/build-$name" "$dir"
  else
    cmake --install "$DEPS/build-$name" >>"$DEPS/$name.log" 2>&1
  fi
  touch "$DEPS/$name.done"
  echo "web deps: $name built in $((SECONDS - start)) s"
}

# Bullet: only the three libraries the game links; its install step would build everything.
install_bullet() {
  local build=$1 dir=$2
  find "$build" -name 'lib*.a' -exec cp {} "$PREFIX/lib/" \;
  mkdir -p "$PREFIX/include/bullet"
  (cd "$dir/src" && find . -name '*.h' -exec cp --parents {} "$PREFIX/include/bullet/" \;)
}

# Header-only or single-file libraries come from the machine's own Debian packages.
headers() {
  [ -f "$DEPS/headers.done" ] && return 0
  rm -rf "$PREFIX/include/nlohmann" "$PREFIX/include/fmt" "$PREFIX/include/stb"
  cp -r /usr/include/nlohmann /usr/include/fmt /usr/include/stb "$PREFIX/include/"
  local c=$DEPS/stb_impl.c
  printf '#define STB_IMAGE_IMPLEMENTATION\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image.h>\n#include <stb_image_write.h>\n' >"$c"
  emcc $WEB_CFLAGS -O2 -I"$PREFIX/include/stb" -c "$c" -o "$DEPS/stb_impl.o"
  emar rcs "$PREFIX/lib/libstb.a" "$DEPS/stb_impl.o"
  touch "$DEPS/headers.done"
}

add_deb_src
for p in bullet recastnavigation libsdl2 libsdl2-mixer freetype; do fetch "$p"; done
headers

TARGETS="LinearMath BulletCollision BulletDynamics" INSTALL_STEP=install_bullet \
  cmake_dep bullet "$SRC/bullet" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
  -DBUILD_BULLET3=OFF -DINSTALL_LIBS=OFF
cmake_dep recast "$SRC/recastnavigation" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
  -DRECASTNAVIGATION_EXAMPLES=OFF
cmake_dep sdl2 "$SRC/libsdl2" -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_THREADS=OFF -DSDL_TEST=OFF
cmake_dep freetype "$SRC/freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_dep sdl2_mixer "$SRC/libsdl2-mixer" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
