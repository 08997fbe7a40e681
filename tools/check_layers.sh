#!/usr/bin/env bash
# Fails when a game folder of src/ (anything but platform/ and app/) includes SDL, GL, Bullet or
# Recast/Detour headers, or a header internal to an engine module (platform/<module>/internal/),
# or tests which platform it is built for (the browser build's __EMSCRIPTEN__). Game code uses
# the engine's own API, the same on every platform. Usage: tools/check_layers.sh [SRC_DIR]
set -euo pipefail
SRC="${1:-$(dirname "$0")/../src}"
THIRD_PARTY='(bullet/|SDL[A-Za-z0-9_]*\.h|SDL2/|epoxy/|GL/|GLES[0-9]*/|EGL/|bt[A-Z][A-Za-z0-9_]*\.h|BulletCollision/|BulletDynamics/|LinearMath/|Bullet3[A-Za-z]*/|Recast[A-Za-z]*\.h|Detour[A-Za-z]*\.h|DetourCrowd/|DetourTileCache/|recastnavigation/|ft2build\.h|freetype/|stb/|stb_[a-z_]+\.h|alsa/)'
INTERNAL='platform/[A-Za-z0-9_]+/internal/'
status=0
for dir in "$SRC"/*/; do
  folder=$(basename "$dir")
  [ "$folder" = platform ] || [ "$folder" = app ] && continue
  hits=$(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
    "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($THIRD_PARTY|$INTERNAL)" "$dir" || true)
  if [ -n "$hits" ]; then
    echo "Layer check: src/$folder reaches below the engine's API:" >&2
    echo "$hits" >&2
    status=1
  fi
  hits=$(grep -rn --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' '__EMSCRIPTEN__' "$dir" || true)
  if [ -n "$hits" ]; then
    echo "Layer check: src/$folder tests the platform it is built for:" >&2
    echo "$hits" >&2
    status=1
  fi
done
[ $status -eq 0 ] && echo "Layer check: game folders use only the engine's API"
exit $status
