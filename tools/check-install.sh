#!/usr/bin/env bash
# Checks the game as `cmake --install` lays it out, from a build folder that tools/test.sh (or
# another build of the program) has made, build/test by default:
#   tools/check-install.sh [<build folder>]
# It installs into a staging folder, checks the files, the version they name and the manual page,
# and validates the launcher and the AppStream metadata; then, with the build folder moved away
# (and back at the end, whatever happens), it runs the installed program through PATH from an
# empty folder: headless, where it must print none of the sound libraries' own lines and its title
# frame must show the title and match the build's own run's, and in a window on a virtual display
# with a window manager, whose class must be the launcher's StartupWMClass, whose icon must be the
# installed picture, and which, maximized, must come back maximized after F11 twice.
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
wm_pid=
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
# Under set -e, so that nothing here may fail: the display may have gone by itself, and a run that
# passed must not end with a kill's status.
finish() {
  stop_game
  if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null || true; fi
  if [ -n "$display_pid" ]; then kill "$display_pid" 2>/dev/null || true; fi
  if [ -n "$away" ] && [ -d "$away" ]; then mv "$away" "$build"; fi
  rm -rf "$scratch"
}
trap finish EXIT
fail() {
  echo "check-install: $*" >&2
  exit 1
}
# Bounded however loaded the machine is, and over as soon as the check holds.
await() { # <tries, a tenth of a second apart> <check...>
  local tries=$1
  shift
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

stage=$scratch/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
prefix=$stage/usr
expected=(
  bin/gloamwhirl
  share/gloamwhirl/assets/manifest/default.json
  "share/applications/$id.desktop"
  "share/metainfo/$id.metainfo.xml"
  share/man/man6/gloamwhirl.6.gz
  share/doc/gloamwhirl/copyright
  share/doc/gloamwhirl/changelog.gz
)
for size in 48 64 128 256; do expected+=("share/icons/hicolor/${size}x$size/apps/$id.png"); done
for file in "${expected[@]}"; do
  [ -s "$prefix/$file" ] || fail "the installation has no $file"
done
echo "check-install: installed ${#expected[@]} expected files into $prefix"

# One version everywhere: the program's, the changelog's newest entry, the metadata's release and
# the manual page's, which also lists --version.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "the build folder names no project version"
printed=$("$prefix/bin/gloamwhirl" --version) || fail "--version fails: $printed"
[ "$printed" = "Gloamwhirl $version" ] || fail "--version prints \"$printed\", not \"Gloamwhirl $version\""
"$prefix/bin/gloamwhirl" --help | grep -q -- '--version' || fail "--help does not list --version"
changelog=$(gzip -dc "$prefix/share/doc/gloamwhirl/changelog.gz" | head -n 1)
[[ $changelog == "gloamwhirl ($version) "* ]] || fail "the changelog's newest entry is \"$changelog\", not $version"
grep -q "<release version=\"$version\" date=\"[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]\"" "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the metadata has no release $version with a date"
manual=$(gzip -dc "$prefix/share/man/man6/gloamwhirl.6.gz")
grep -q "^\.TH GLOAMWHIRL 6 .*Gloamwhirl $version" <<<"$manual" || fail "the manual page is not for $version"
grep -q -- '^\.B \\-\\-version' <<<"$manual" || fail "the manual page does not list --version"
echo "check-install: the program, the changelog, the metadata and the manual page are all $version"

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
  exec env -u GLOAMWHIRL_SAVE_DIR -u XDG_DATA_HOME -u ALSOFT_DRIVERS -u ALSOFT_LOGLEVEL HOME="$folder/home" XDG_CACHE_HOME="$folder/cache" \
    LSAN_OPTIONS="suppressions=$sources/tests/lsan.supp:print_suppressions=0:intercept_tls_get_addr=0" "$@"
}
(run_game "$scratch/from-build" "$build/app/gloamwhirl" --headless --frames "$frames" --screenshot title.png) \
  >"$scratch/from-build.txt" 2>&1 || fail "the build's own program failed: $(cat "$scratch/from-build.txt")"

away=$build.away-$$
mv "$build" "$away"
(run_game "$scratch/installed" env PATH="$prefix/bin:$PATH" gloamwhirl --headless --frames "$frames" --screenshot title.png) \
  >"$scratch/installed.txt" 2>&1 || fail "the installed program failed: $(cat "$scratch/installed.txt")"
[ -s "$scratch/installed/home/.local/share/gloamwhirl/mySave.sol" ] || fail "the installed program kept no save in its home"
# A normal start, on whatever sound device this machine has or lacks: OpenAL Soft's and ALSA's
# own lines stay out, and at most the program's own says that sound is off.
if grep -E 'AL lib|ALSA lib|\[ALSOFT\]' "$scratch/installed.txt" >&2; then
  fail "the installed program printed the sound libraries' own lines (above)"
fi
echo "check-install: the installed program ran headless from $scratch/installed with $build moved away"

# In a window: the class and the icon as the window system sees them, and what a window manager
# makes of full screen. The window manager keeps its log in a home of its own.
exec 3>"$scratch/display.txt"
Xvfb -displayfd 3 -screen 0 800x1000x24 -nolisten tcp >"$scratch/xvfb.txt" 2>&1 &
display_pid=$!
exec 3>&-
await 50 test -s "$scratch/display.txt" || fail "no virtual display started: $(cat "$scratch/xvfb.txt")"
export DISPLAY=:$(cat "$scratch/display.txt")
mkdir -p "$scratch/wm"
env HOME="$scratch/wm" XDG_CONFIG_HOME="$scratch/wm/config" XDG_CACHE_HOME="$scratch/wm/cache" \
  openbox --sm-disable >"$scratch/wm.txt" 2>&1 &
wm_pid=$!
# Until it runs, the window would open unmanaged.
wm_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
await 100 wm_runs || fail "no window manager started: $(cat "$scratch/wm.txt")"
(run_game "$scratch/windowed" env PATH="$prefix/bin:$PATH" gloamwhirl --frames 100000) >"$scratch/windowed.txt" 2>&1 &
game_pid=$!
window=
find_window() {
  window=$(xwininfo -root -tree 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "Gloamwhirl".*/\1/p' | head -n 1)
  [ -n "$window" ]
}
await 300 find_window || fail "the installed program opened no window: $(cat "$scratch/windowed.txt")"
# The program gives its icon once the window shows; until then the window manager may put its
# own there: an icon of an installed size is awaited, whose pixels, as numbers, must become the
# installed picture's (a size alone would pass a blank icon, and the window manager's own is 48x48).
icon=
carries_installed_icon() {
  icon=$(xprop -id "$window" _NET_WM_ICON 2>/dev/null | sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)).*/\1x\2/p' | head -n 1) || true
  [ -n "$icon" ] && [ -s "$prefix/share/icons/hicolor/$icon/apps/$id.png" ] &&
    xprop -id "$window" -notype -f _NET_WM_ICON 32c ' = $0+\n' _NET_WM_ICON >"$scratch/icon.txt" 2>/dev/null &&
    "$away/tools/window_icon_difference" "$prefix/share/icons/hicolor/$icon/apps/$id.png" "$scratch/icon.txt" \
      >"$scratch/icon-difference.txt"
}
if ! await 100 carries_installed_icon; then
  [ -n "$icon" ] && [ -s "$prefix/share/icons/hicolor/$icon/apps/$id.png" ] ||
    fail "the window carries no icon of an installed size (\"$icon\")"
  cat "$scratch/icon-difference.txt" >&2 2>/dev/null || true
  fail "the window's icon is not the installed $icon picture"
fi
cat "$scratch/icon-difference.txt"
# The class is given before the window shows, so by its icon it is there.
class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*= ".*", "\(.*\)"$/\1/p')
launcher_class=$(sed -n 's/^StartupWMClass=//p' "$prefix/share/applications/$id.desktop")
[ "$class" = "$launcher_class" ] || fail "the window's class is \"$class\", the launcher's StartupWMClass \"$launcher_class\""
echo "check-install: the window's class is $class and it carries the installed $icon icon"

# Maximized through the window manager, then F11 twice: the window must come back maximized, which
# the window manager alone forgets on the way out of full screen. Maximized, it fills the work area
# less the frame that the window manager draws around it as it is then.
look() {
  state=$(xprop -id "$window" -notype _NET_WM_STATE 2>/dev/null | sed -n 's/^_NET_WM_STATE = //p') || true
  size=$(xwininfo -id "$window" 2>/dev/null | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w "x" h }') || true
  filled=$({ xprop -root -notype _NET_WORKAREA && xprop -id "$window" -notype _NET_FRAME_EXTENTS; } 2>/dev/null |
    awk -F '[=,] *' '/^_NET_WORKAREA/ { w = $4; h = $5 } /^_NET_FRAME_EXTENTS/ { w -= $2 + $3; h -= $4 + $5 } END { print w "x" h }') || true
  shown="the state \"$state\" at $size"
}
shows_maximized() {
  look
  [[ $state == *_NET_WM_STATE_MAXIMIZED_VERT* && $state == *_NET_WM_STATE_MAXIMIZED_HORZ* &&
    $state != *_NET_WM_STATE_FULLSCREEN* && $size == "$filled" ]]
}
shows_fullscreen() {
  look
  [[ $state == *_NET_WM_STATE_FULLSCREEN* ]]
}
# The keys go where the keyboard's focus is, which the window manager gives.
press_f11() {
  timeout 10 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || fail "the window cannot be given the keyboard's focus"
  xdotool key F11
}
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz || fail "the window manager takes no request to maximize the window"
await 100 shows_maximized || fail "the window does not maximize through the window manager: it shows $shown, where $filled is wanted"
maximized=$size
press_f11
await 100 shows_fullscreen || fail "F11 does not put the maximized window in full screen: it shows $shown"
press_f11
await 50 shows_maximized ||
  fail "after F11 twice the maximized window does not come back maximized: it shows $shown, where it was maximized at $maximized"
echo "check-install: a maximized window comes back maximized at $maximized after F11 twice"
stop_game

mv "$away" "$build"
away=
# The title itself, so that a frame blank in both runs cannot pass: the red PLAY button and the
# gold letter tiles of the name, each filling its part of the 640 x 960 frame.
shows() { # <what> <x> <y> <width> <height> <rrggbb> <least share>
  local share
  share=$("$build/tools/region_colour" "$scratch/installed/title.png" "$2" "$3" "$4" "$5" "$6") ||
    fail "the installed program's title frame cannot be measured"
  awk -v share="$share" -v least="$7" 'BEGIN { exit !(share >= least) }' ||
    fail "the installed program's title frame shows no $1 (a share of $share of #$6 where $7 is wanted)"
}
shows "red PLAY button" 228 735 184 66 e04f5f 0.5
shows "gold letter tiles" 157 222 326 180 ffd54f 0.2
"$build/tools/frame_difference" "$scratch/from-build/title.png" "$scratch/installed/title.png" 0.02 ||
  fail "the installed program's title frame is not the build's"
echo "check-install: the installed program shows the title, as the build's own run does"
