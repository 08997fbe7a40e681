#!/usr/bin/env bash
# Keeps the three layers of src/ apart, each rule one way:
# - game folders (all but platform/, framework/ and app/) include no SDL, GL, Bullet, Recast/Detour
#   or FreeType header, no header internal to an engine module (platform/<module>/internal/), and
#   do not test which platform they are built for (the browser build's __EMSCRIPTEN__);
# - the engine (platform/) includes only the engine, the framework only itself and the engine, the
#   service folders (audio/, publisher/) only themselves, the framework and the engine;
# - no game folder includes the bots (bot/) or the program (app/).
# app/ is the program and may include everything. Usage: tools/check_layers.sh [SRC_DIR]
set -euo pipefail
SRC="${1:-$(dirname "$0")/../src}"
THIRD_PARTY='(bullet/|SDL[A-Za-z0-9_]*\.h|SDL2/|epoxy/|GL/|GLES[0-9]*/|EGL/|bt[A-Z][A-Za-z0-9_]*\.h|BulletCollision/|BulletDynamics/|LinearMath/|Bullet3[A-Za-z]*/|Recast[A-Za-z]*\.h|Detour[A-Za-z]*\.h|DetourCrowd/|DetourTileCache/|recastnavigation/|ft2build\.h|freetype/|stb/|stb_[a-z_]+\.h|alsa/)'
INTERNAL='platform/[A-Za-z0-9_]+/internal/'
status=0

# Lines of DIR's sources that include a header matching the pattern.
includes() {
  grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
    "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($2)" "$1" || true
}

# Lines of DIR's sources that include a project header ("folder/...") from none of the given folders.
project_includes() {
  local dir="$1" IFS='|'
  shift
  grep -rnP --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
    "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"(?!($*)/)[A-Za-z0-9_]+/" "$dir" || true
}

report() {
  [ -z "$2" ] && return 0
  echo "Layer check: $1:" >&2
  echo "$2" >&2
  status=1
}

for dir in "$SRC"/*/; do
  folder=$(basename "$dir")
  case "$folder" in
  platform | framework | app) continue ;;
  esac
  report "src/$folder reaches below the engine's API" "$(includes "$dir" "$THIRD_PARTY|$INTERNAL")"
  report "src/$folder tests the platform it is built for" \
    "$(grep -rn --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' '__EMSCRIPTEN__' "$dir" || true)"
done
# What each lower folder may include of the project; every other game folder may include any game
# folder but bot/ (the bots drive the game; nothing but the program drives them) and app/.
declare -A ALLOWED=(
  [platform]="platform"
  [framework]="platform framework"
  [audio]="platform framework audio"
  [publisher]="platform framework publisher"
  [sandbox]="platform sandbox"
)
for folder in "${!ALLOWED[@]}"; do
  [ -d "$SRC/$folder" ] || continue
  # shellcheck disable=SC2086
  report "src/$folder includes a folder above it" "$(project_includes "$SRC/$folder" ${ALLOWED[$folder]})"
done
for dir in "$SRC"/*/; do
  folder=$(basename "$dir")
  [ -n "${ALLOWED[$folder]:-}" ] && continue
  case "$folder" in
  bot | app) continue ;;
  esac
  report "src/$folder includes the bots or the program" "$(includes "$dir" '(bot|app)/')"
done
[ $status -eq 0 ] && echo "Layer check: game folders use only the engine's API; the engine, framework and services stay below them"
exit $status
