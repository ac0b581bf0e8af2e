#!/usr/bin/env bash
# Builds the game as a page into build/web/: index.html, the program (gloamwhirl.js and .wasm),
# the game's data packages, the manifest, the icons and the service worker. That folder is all a
# static host needs; it needs no special headers.
#
#   tools/web.sh           build the page
#   tools/web.sh --serve   build it, then serve build/web at http://127.0.0.1:8000/
#
# The browser's libraries come from tools/web-deps.sh (a sysroot cached under ~/.cache; set
# ZORVANE_WEB_SYSROOT to use another). The game's data is the sample pack, built by the desktop
# build's own tools in build/release (as tools/play.sh configures it): they are host programs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

serve=0
case "${1:-}" in
  "") ;;
  --serve) serve=1 ;;
  *) echo "usage: tools/web.sh [--serve]" >&2; exit 2 ;;
esac

jobs=${JOBS:-$(nproc)}
out=$root/build/web
web_build=$root/build/web-build
# The desktop build whose tools write the sample pack: the play build, or another already made
# (CI passes its test build, so the page costs no second desktop build).
native_build=${ZORVANE_WEB_DATA_BUILD:-$root/build/release}
case "$native_build" in /*) ;; *) native_build=$root/$native_build ;; esac
page_sources=$root/app/web
# The emulated phone (640 x 960 device pixels) takes the 2x images: the page ships that scale only.
page_scales=(2x)

say() { echo "web: $*"; }
die() { echo "web: $*" >&2; exit 1; }

command -v emcmake >/dev/null || die "emcmake not found: run tools/install-deps.sh"
# emcc's JavaScript optimiser finds Debian's acorn there.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# Node 20 has a fetch() that emscripten 3.1.6's loader would take a .wasm path to.
export NODE_OPTIONS="${NODE_OPTIONS:-} --no-experimental-fetch"

# 1. The browser's libraries.
sysroot=${ZORVANE_WEB_SYSROOT:-}
if [ -z "$sysroot" ]; then
  sysroot=$(bash tools/web-deps.sh | tail -n 1)
fi
[ -f "$sysroot/include/SDL2/SDL.h" ] || die "no browser sysroot with SDL2 at '$sysroot'"

# 2. The sample pack, by the desktop build's tools.
if [ ! -f "$native_build/build.ninja" ]; then
  [ -z "${ZORVANE_WEB_DATA_BUILD:-}" ] || die "no desktop build in $native_build (ZORVANE_WEB_DATA_BUILD)"
  cmake -S . -B "$native_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVANE_TESTS=OFF -DZORVANE_BENCH=OFF >/dev/null
fi
cmake --build "$native_build" -j "$jobs" --target sample_pack
assets=$native_build/app/assets
[ -d "$assets/data" ] || die "the sample pack is missing from $assets"

# 3. The program for the browser.
if [ ! -f "$web_build/build.ninja" ]; then
  emcmake cmake -S . -B "$web_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORVANE_WEB_SYSROOT="$sysroot" \
    -DZORVANE_TESTS=OFF -DZORVANE_BENCH=OFF >/dev/null
fi
cmake --build "$web_build" -j "$jobs" --target gloamwhirl

# 4. The page, put together in a fresh folder that replaces build/web at the end.
stage=$(mktemp -d "$root/build/web.XXXXXX")
trap 'rm -rf "$stage"' EXIT
cp "$web_build/app/gloamwhirl.js" "$web_build/app/gloamwhirl.wasm" "$stage/"

# The data: one package of what every scale shares, one per image scale; the page fetches the
# shared one and the scale it uses. They unpack under /assets, where the program looks.
packager=$(dirname "$(readlink -f "$(command -v emcc)")")/tools/file_packager.py
[ -f "$packager" ] || packager=/usr/share/emscripten/tools/file_packager.py
# The packager reminds on every run how the program must be linked (it is): its output is
# shown only when it fails.
pack() {
  local said
  if ! said=$("$@" 2>&1); then
    echo "$said" >&2
    die "packing the data failed"
  fi
}
common=()
for entry in "$assets"/*; do
  name=$(basename "$entry")
  if [ "$name" = graphics ]; then
    for item in "$entry"/*; do
      sub=$(basename "$item")
      [ -d "$item" ] && [[ "$sub" =~ ^[0-9.]+x$ ]] && continue
      common+=("$item@/assets/graphics/$sub")
    done
  else
    common+=("$entry@/assets/$name")
  fi
done
pack python3 "$packager" "$stage/data-common.data" --preload "${common[@]}" --js-output="$stage/data-common.js"
scales_js=""
for scale in "${page_scales[@]}"; do
  [ -d "$assets/graphics/$scale" ] || die "the sample pack has no $scale images"
  pack python3 "$packager" "$stage/data-$scale.data" --preload "$assets/graphics/$scale@/assets/graphics/$scale" \
    --js-output="$stage/data-$scale.js"
  scales_js+="${scales_js:+, }{ name: '$scale', factor: ${scale%x} }"
done

# The builder's icons, at the sizes a home screen asks for and a tab shows.
mkdir -p "$stage/icons"
icons_json=""
for size in 64 192 512; do
  icon=$assets/icons/${size}x${size}.png
  [ -f "$icon" ] || die "the sample pack has no $size px icon"
  cp "$icon" "$stage/icons/"
  [ "$size" = 64 ] && continue
  icons_json+="${icons_json:+,
}    { \"src\": \"icons/${size}x${size}.png\", \"sizes\": \"${size}x${size}\", \"type\": \"image/png\", \"purpose\": \"any\" }"
done

# The title's colours: its dark rim for the browser's frame, its sky for the splash of an installed page.
theme_color="#2b3c39"
background_color="#6b978e"
sed -e "s|@THEME_COLOR@|$theme_color|g" -e "s|@SCALES@|[$scales_js]|" "$page_sources/index.html" >"$stage/index.html"
sed -e "s|@THEME_COLOR@|$theme_color|g" -e "s|@BACKGROUND_COLOR@|$background_color|g" "$page_sources/manifest.webmanifest" |
  awk -v icons="$icons_json" '{ if ($0 == "@ICONS@") print icons; else print }' >"$stage/manifest.webmanifest"

# The service worker caches exactly the page's files under a name made of their hash: a new
# build is a new cache, which replaces the old one whole.
files=$(cd "$stage" && find . -type f ! -name sw.js | sed 's|^\./||' | LC_ALL=C sort)
version=$(cd "$stage" && echo "$files" | xargs sha256sum | sha256sum | cut -c1-16)
files_js=$(echo "$files" | awk 'BEGIN { printf "[\"./\"" } { printf ", \"%s\"", $0 } END { printf "]" }')
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|$files_js|" "$page_sources/sw.js" >"$stage/sw.js"
echo "$version" >"$stage/version.txt"

rm -rf "$out"
mv "$stage" "$out"
trap - EXIT
chmod 755 "$out"
say "the page is in $out (version $version)"

if [ "$serve" -eq 1 ]; then
  say "serving it at http://127.0.0.1:8000/ (Ctrl-C stops)"
  cd "$out"
  exec python3 -m http.server 8000 --bind 127.0.0.1
fi
