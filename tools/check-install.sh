#!/usr/bin/env bash
# Checks the game as `cmake --install` lays it out, from a build folder that tools/test.sh (or
# another build of the program) has made, build/test by default:
#   tools/check-install.sh [<build folder>]
# It installs into a staging folder, checks the files and validates the launcher and the
# AppStream metadata; then, with the build folder moved away (and back at the end, whatever
# happens), it runs the installed program through PATH from an empty folder: headless, where its
# title frame must match the build's own run's, and in a window on a virtual display, whose class
# must be the launcher's StartupWMClass and which must carry an icon of an installed size.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
build=$(cd "${1:-build/test}" && pwd)
sources=$PWD
id=com.zorvane.gloamwhirl
# By then the title's letters have come in and settled in every run.
frames=200

scratch=$(mktemp -d "${TMPDIR:-/tmp}/gloamwhirl-install.XXXXXX")
away=
display_pid=
game_pid=
# The windowed program quits on SIGTERM through its event loop, which needs the display: it goes
# first, and is killed outright if it has not gone within 5 s.
stop_game() {
  [ -n "$game_pid" ] || return 0
  kill "$game_pid" 2>/dev/null || true
  for _ in $(seq 50); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=
}
finish() {
  stop_game
  [ -n "$display_pid" ] && kill "$display_pid" 2>/dev/null
  [ -n "$away" ] && [ -d "$away" ] && mv "$away" "$build"
  rm -rf "$scratch"
}
trap finish EXIT
fail() {
  echo "check-install: $*" >&2
  exit 1
}

stage=$scratch/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
prefix=$stage/usr
expected=(
  bin/gloamwhirl
  share/gloamwhirl/assets/manifest/default.json
  "share/applications/$id.desktop"
  "share/metainfo/$id.metainfo.xml"
  share/man/man6/gloamwhirl.6
)
for size in 48 64 128 256; do expected+=("share/icons/hicolor/${size}x$size/apps/$id.png"); done
for file in "${expected[@]}"; do
  [ -s "$prefix/$file" ] || fail "the installation has no $file"
done
echo "check-install: installed ${#expected[@]} expected files into $prefix"

# desktop-file-validate exits 0 on warnings and hints: any word from it fails the check.
report=$(desktop-file-validate "$prefix/share/applications/$id.desktop" 2>&1) || fail "the launcher is refused: $report"
[ -z "$report" ] || fail "the launcher is not clean: $report"
# Over the whole tree, so that the metadata's launchable must name the installed launcher too.
appstreamcli validate-tree --no-net "$stage" >"$scratch/appstream.txt" 2>&1 ||
  fail "the metadata is refused: $(cat "$scratch/appstream.txt")"
echo "check-install: the launcher and the metadata validate"

# Each run gets a home of its own, empty, and the installed one must keep its save there. A
# sanitized program leaves the GL driver's caches unfreed at exit, as the tests do: the same
# suppressions apply, so any other leak fails the run.
# Called in a subshell, which becomes the program, so that a run in the background is its pid.
run_game() { # <folder to run in> <program> <arguments...>
  local folder=$1
  shift
  mkdir -p "$folder/home"
  cd "$folder"
  exec env -u GLOAMWHIRL_SAVE_DIR -u XDG_DATA_HOME HOME="$folder/home" XDG_CACHE_HOME="$folder/cache" ALSOFT_DRIVERS=null \
    LSAN_OPTIONS="suppressions=$sources/tests/lsan.supp:print_suppressions=0:intercept_tls_get_addr=0" "$@"
}
(run_game "$scratch/from-build" "$build/app/gloamwhirl" --headless --frames "$frames" --screenshot title.png) \
  >"$scratch/from-build.txt" 2>&1 || fail "the build's own program failed: $(cat "$scratch/from-build.txt")"

away=$build.away-$$
mv "$build" "$away"
(run_game "$scratch/installed" env PATH="$prefix/bin:$PATH" gloamwhirl --headless --frames "$frames" --screenshot title.png) \
  >"$scratch/installed.txt" 2>&1 || fail "the installed program failed: $(cat "$scratch/installed.txt")"
[ -s "$scratch/installed/home/.local/share/gloamwhirl/mySave.sol" ] || fail "the installed program kept no save in its home"
echo "check-install: the installed program ran headless from $scratch/installed with $build moved away"

# In a window: the class and the icon as the window system sees them.
exec 3>"$scratch/display.txt"
Xvfb -displayfd 3 -screen 0 800x1000x24 -nolisten tcp >"$scratch/xvfb.txt" 2>&1 &
display_pid=$!
exec 3>&-
for _ in $(seq 50); do [ -s "$scratch/display.txt" ] && break; sleep 0.1; done
[ -s "$scratch/display.txt" ] || fail "no virtual display started: $(cat "$scratch/xvfb.txt")"
export DISPLAY=:$(cat "$scratch/display.txt")
(run_game "$scratch/windowed" env PATH="$prefix/bin:$PATH" gloamwhirl --frames 100000) >"$scratch/windowed.txt" 2>&1 &
game_pid=$!
window=
for _ in $(seq 300); do
  window=$(xwininfo -root -tree 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "Gloamwhirl".*/\1/p' | head -n 1)
  [ -n "$window" ] && xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -q 'Icon (' && break
  sleep 0.1
done
[ -n "$window" ] || fail "the installed program opened no window: $(cat "$scratch/windowed.txt")"
class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*= ".*", "\(.*\)"$/\1/p')
launcher_class=$(sed -n 's/^StartupWMClass=//p' "$prefix/share/applications/$id.desktop")
[ "$class" = "$launcher_class" ] || fail "the window's class is \"$class\", the launcher's StartupWMClass \"$launcher_class\""
icon=$(xprop -id "$window" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)).*/\1x\2/p' | head -n 1)
[ -n "$icon" ] && [ -s "$prefix/share/icons/hicolor/$icon/apps/$id.png" ] ||
  fail "the window carries no icon of an installed size (\"$icon\")"
stop_game
echo "check-install: the window's class is $class and it carries the $icon icon"

mv "$away" "$build"
away=
"$build/tools/frame_difference" "$scratch/from-build/title.png" "$scratch/installed/title.png" 0.02 ||
  fail "the installed program's title frame is not the build's"
echo "check-install: the installed program shows the build's title frame"
