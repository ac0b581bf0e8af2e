#!/usr/bin/env bash
# Builds every library the engine links, for the browser, from Debian's source packages at the
# versions the desktop build's -dev packages have, into a sysroot cached under ~/.cache.
#
#   tools/web-deps.sh                  build the sysroot unless it is cached; its path is the last line
#   tools/web-deps.sh --print-sysroot  print the path the installed versions give, build nothing
#
# The sysroot's name holds a hash of the source versions, the compiler's version and this script, so
# a new package version, a new emscripten or a changed recipe gets a sysroot of its own, and a second
# run with nothing changed reuses the first one's without touching the network. A build goes to a
# temporary folder renamed into place at its end: an interrupted build leaves nothing a later run
# trusts. The sources come through an apt configuration of our own under build/web-deps/apt, so the
# system's sources lists are never changed; apt checks them against the archive's signed indexes.
#
# Consumers (emcmake) point at the sysroot with
#   -DCMAKE_FIND_ROOT_PATH=<sysroot> and PKG_CONFIG_LIBDIR=<sysroot>/lib/pkgconfig
# (PKG_CONFIG_LIBDIR, not _PATH: emcmake leaves pkg-config on the host's own .pc files otherwise).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
work=$root/build/web-deps
cache=${XDG_CACHE_HOME:-$HOME/.cache}/gloamwhirl-web

# The page is single-threaded and must run on a plain static host (no cross-origin isolation,
# so no SharedArrayBuffer): nothing here is built with -pthread. -O2 rather than -Os: the physics
# and the decoders run every frame, and the page's final link shrinks what is unused anyway.
opt="-O2"

# One row per library: name, the desktop -dev package whose source version is built, and the lane
# it builds in. Lanes build side by side (a library after the ones before it in its lane), so the
# long single-threaded configure runs (SDL2's, cairo's) overlap the rest.
libs=(
  "sdl2      libsdl2-dev      1"
  "pixman    libpixman-1-dev  2"
  "cairo     libcairo2-dev    2"
  "zlib      zlib1g-dev       3"
  "libpng    libpng-dev       3"
  "freetype  libfreetype-dev  3"
  "harfbuzz  libharfbuzz-dev  3"
  "libjpeg   libjpeg-dev      3"
  "ogg       libogg-dev       3"
  "vorbis    libvorbis-dev    3"
  "pugixml   libpugixml-dev   3"
  "box2d     libbox2d-dev     3"
)
# Header-only: copied from its -dev package, with its CMake and pkg-config files.
json_dev=nlohmann-json3-dev

say() { echo "web-deps: $*"; }
die() { echo "web-deps: $*" >&2; exit 1; }

print_only=0
case "${1:-}" in
  "") ;;
  --print-sysroot) print_only=1 ;;
  *) die "unknown option '$1' (usage: tools/web-deps.sh [--print-sysroot])" ;;
esac

command -v emcc >/dev/null || die "emcc not found: run tools/install-deps.sh"
command -v dpkg-source >/dev/null || die "dpkg-source not found: run tools/install-deps.sh"

# The source package and version of each library, read from the desktop build's -dev packages.
declare -A srcpkg srcver lane
names=()
for row in "${libs[@]}"; do
  read -r name dev l <<<"$row"
  lane[$name]=$l
  line=$(dpkg-query -W -f='${source:Package} ${source:Version}' "$dev" 2>/dev/null) ||
    die "$dev is not installed, so the version to build for $name is unknown: run tools/install-deps.sh"
  read -r "srcpkg[$name]" "srcver[$name]" <<<"$line"
  names+=("$name")
done

json_version=$(dpkg-query -W -f='${Version}' "$json_dev" 2>/dev/null) ||
  die "$json_dev is not installed: run tools/install-deps.sh"

emcc_version=$(emcc --version 2>/dev/null | sed -n 1p)
key=$({
  for n in "${names[@]}"; do echo "${srcpkg[$n]} ${srcver[$n]}"; done
  echo "$json_dev $json_version"
  echo "$emcc_version"
  cat "${BASH_SOURCE[0]}"
} | sha256sum | cut -c1-12)
sysroot=$cache/sysroot-$key

if [ "$print_only" -eq 1 ]; then
  echo "$sysroot"
  exit 0
fi

mkdir -p "$cache"
exec 9>"$cache/lock"
if ! flock -n 9; then
  say "waiting for another web-deps run to finish"
  flock 9
fi

if [ -f "$sysroot/.complete" ]; then
  say "using the cached sysroot $sysroot"
  echo "$sysroot"
  exit 0
fi

# emcc's JavaScript optimiser finds Debian's acorn there. Debian's emscripten ships its system
# libraries prebuilt in a frozen cache, so no EM_CACHE of our own is needed.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Configure checks run their test programs under Node; emscripten 3.1.6's loader takes Node 18+'s
# fetch() for a browser's and fails to read the .wasm from disk, so every such check came out wrong.
export NODE_OPTIONS="--no-experimental-fetch${NODE_OPTIONS:+ $NODE_OPTIONS}"
jobs=$(nproc)
if [ "$jobs" -gt 6 ]; then jobs=6; fi

logs=$work/logs
rm -rf "$work/build" "$logs"
mkdir -p "$work/src" "$work/build" "$logs"
# What an interrupted build left is never used: it goes (the lock says no build is running).
stage=$cache/.sysroot-$key.partial
rm -rf "$cache"/.sysroot-*.partial
mkdir -p "$stage"
started=$SECONDS

# Runs one step of a library's build, its output into the library's log; a failure names both.
current=""
step() {
  local what=$1
  shift
  echo "+ $*" >>"$logs/$current.log"
  if ! "$@" >>"$logs/$current.log" 2>&1; then
    echo "web-deps: $current: $what failed; the log is $logs/$current.log; its end:" >&2
    tail -n 25 "$logs/$current.log" >&2
    exit 1
  fi
}

# --- sources -----------------------------------------------------------------------------------
# deb-src lines for the mirrors the system's own Debian sources name (deb.debian.org if none).
apt_dir=$work/apt
mirror() {
  local suite=$1 fallback=$2 found
  found=$(awk -v s="$suite" '
    /^URIs:/ { uri = $2 }
    /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == s) { print uri; exit } }
    /^deb / { for (i = 2; i < NF; i++) if ($i !~ /^\[/ && $(i + 1) == s) { print $i; exit } }
  ' /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null | head -n 1)
  echo "${found:-$fallback}"
}
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/state"
main_uri=$(mirror bookworm http://deb.debian.org/debian)
security_uri=$(mirror bookworm-security http://deb.debian.org/debian-security)
cat >"$apt_dir/sources.list" <<EOF
deb-src [signed-by=$keyring] $main_uri bookworm main
deb-src [signed-by=$keyring] $main_uri bookworm-updates main
deb-src [signed-by=$keyring] $security_uri bookworm-security main
EOF
apt_opts=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=-
  -o "Dir::State=$apt_dir/state" -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache" -o Dir::State::status=/var/lib/dpkg/status
)

# The .dsc a source package's version is unpacked from (no epoch in file names).
dsc_of() { echo "$work/src/${1}_${2#*:}.dsc"; }

# The files a .dsc lists, one "sha256 name" a line.
dsc_files() {
  awk '/^Checksums-Sha256:/ { on = 1; next } /^[^ ]/ { on = 0 } on && NF == 3 { print $1, $3 }' "$1"
}

# Whether a .dsc and every file it lists are here, each matching its checksum.
complete() {
  local dsc=$1 sum file
  [ -f "$dsc" ] || return 1
  while read -r sum file; do
    [ -f "$work/src/$file" ] && [ "$(sha256sum <"$work/src/$file" | cut -d' ' -f1)" = "$sum" ] || return 1
  done < <(dsc_files "$dsc")
}

# When the archive serves a source's .dsc and upstream tarball but not Debian's own part, the upstream
# tarball alone is built (and said): true if that is all that is missing, the tarball checked.
upstream_only() {
  local dsc=$1 sum file orig=""
  [ -f "$dsc" ] || return 1
  while read -r sum file; do
    case "$file" in
      *.diff.gz | *.debian.tar.*) [ -f "$work/src/$file" ] && return 1 ;;
      *.orig.tar.*)
        [ "$(sha256sum <"$work/src/$file" 2>/dev/null | cut -d' ' -f1)" = "$sum" ] || return 1
        orig=$file ;;
      *) return 1 ;;
    esac
  done < <(dsc_files "$dsc")
  [ -n "$orig" ] && echo "$orig" >"${dsc%.dsc}.upstream-only"
}

current=sources
t0=$SECONDS
updated=0
declare -A built_version
for n in "${names[@]}"; do
  pkg=${srcpkg[$n]}
  ver=${srcver[$n]}
  dsc=$(dsc_of "$pkg" "$ver")
  if ! complete "$dsc" && [ ! -f "${dsc%.dsc}.upstream-only" ]; then
    if [ "$updated" -eq 0 ]; then
      step "reading the archive's source indexes" apt-get "${apt_opts[@]}" update
      updated=1
    fi
    # The archive keeps only a stable release's latest update, so a version the machine installed
    # earlier may be gone: then the newest one of the same upstream release is taken, and said.
    upstream=${ver#*:}
    upstream=${upstream%-*}
    candidates=$(apt-cache "${apt_opts[@]}" showsrc --only-source "$pkg" 2>/dev/null |
      awk '/^Version:/ { print $2 }' | sort -u | sort -V -r |
      awk -v u="$upstream" '{ v = $0; sub(/^[0-9]+:/, "", v); sub(/-[^-]*$/, "", v); if (v == u) print }')
    got=""
    for v in "$ver" $candidates; do
      if (cd "$work/src" && apt-get "${apt_opts[@]}" source --download-only --only-source "$pkg=$v") \
        >>"$logs/sources.log" 2>&1; then
        got=$v
        break
      fi
    done
    if [ -z "$got" ] && upstream_only "$dsc"; then
      got=$ver
      say "$n: the archive does not serve Debian's changes to $pkg $ver; building its upstream tarball"
    fi
    [ -n "$got" ] || die "$n: no source of $pkg $upstream could be fetched; the log is $logs/sources.log"
    if [ "$got" != "$ver" ]; then
      say "$n: $pkg $ver is no longer in the archive; building $got, its latest update"
      # Later runs unpack the one fetched; the sysroot's key still follows the installed version.
      ln -sf "$(basename "$(dsc_of "$pkg" "$got")")" "$dsc"
    fi
  fi
  built_version[$n]=$(sed -n 's/^Version: //p' "$dsc" | head -n 1)
  if [ -f "${dsc%.dsc}.upstream-only" ]; then built_version[$n]="${built_version[$n]%-*} (upstream)"; fi
done
say "sources ready ($((SECONDS - t0)) s)"

# Unpacks the current library's source (Debian's patches applied) into $src.
unpack() {
  local dsc
  dsc=$(dsc_of "${srcpkg[$current]}" "${srcver[$current]}")
  src=$work/build/$current/src
  mkdir -p "$work/build/$current"
  if [ -f "${dsc%.dsc}.upstream-only" ]; then
    mkdir -p "$src"
    step "unpacking" tar -xf "$work/src/$(cat "${dsc%.dsc}.upstream-only")" -C "$src" --strip-components=1
    return
  fi
  # The uploader's signature on the .dsc needs debian-keyring, which is not installed; what is
  # unpacked is still checked: apt verified the .dsc against the archive's signed index, and
  # dpkg-source verifies the tarballs against the .dsc.
  step "unpacking" dpkg-source --no-copy -x "$dsc" "$src"
}

# --- builds ------------------------------------------------------------------------------------
export PKG_CONFIG_LIBDIR=$stage/lib/pkgconfig
export PKG_CONFIG_PATH=
export EM_PKG_CONFIG_PATH=$stage/lib/pkgconfig

# emcmake's own emulator line adds a Node option that Node 20 refuses, so every try_run would fail.
# The library folder is typed: an untyped relative one is made absolute against the working folder
# by a project that declares it a PATH (libjpeg-turbo does), and it then installs there.
cmake_lib() {
  local flags=$1
  shift
  unpack
  local bld=$work/build/$current/build
  step "configuring" emcmake cmake -S "$src" -B "$bld" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_C_FLAGS_RELEASE=$flags -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELEASE=$flags -DNDEBUG" \
    "-DCMAKE_INSTALL_PREFIX=$stage" -DCMAKE_INSTALL_LIBDIR:PATH=lib "-DCMAKE_FIND_ROOT_PATH=$stage" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Threads=ON \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node)" "$@"
  step "building" cmake --build "$bld" -j "$lane_jobs"
  step "installing" cmake --install "$bld"
  if grep -v "^$stage/" "$bld/install_manifest.txt" >>"$logs/$current.log"; then
    die "$current: files were installed outside the sysroot (listed at the end of $logs/$current.log)"
  fi
}

# Runs an autotools configure in $src. Patches that touched configure.ac, Makefile.am or the m4
# files would make make rerun automake, which is not installed: the release's generated files are
# dated after them, in the order they are made, so those stay in charge.
configure_lib() {
  local flags=$1
  shift
  touch -c "$src/aclocal.m4"
  touch -c "$src/configure" "$src/config.h.in"
  find "$src" -name Makefile.in -exec touch {} +
  (cd "$src" && step "configuring" env CFLAGS="$flags" emconfigure ./configure --prefix="$stage" \
    --disable-shared --enable-static "$@") || exit 1
}

zlib_args=("-DZLIB_INCLUDE_DIR=$stage/include" "-DZLIB_LIBRARY=$stage/lib/libz.a")

build_zlib() {
  unpack
  (
    cd "$src"
    step "configuring" env CFLAGS="$opt" emconfigure ./configure --static --prefix="$stage"
    step "building" emmake make -j "$lane_jobs" libz.a
    step "installing" emmake make install
  ) || exit 1
}

build_libpng() {
  cmake_lib "$opt" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF \
    -DPNG_TESTS=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF "${zlib_args[@]}"
}

build_libjpeg() {
  cmake_lib "$opt" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
    -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF
}

# Only the font formats the engine reads: no bzip2, brotli or PNG-in-font support.
build_freetype() {
  cmake_lib "$opt" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON "${zlib_args[@]}"
}

# Shaping runs when a text changes, not every frame, and this is the largest library: -Os.
build_harfbuzz() {
  cmake_lib "-Os -DHB_NO_MT" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF \
    -DHB_HAVE_GLIB=OFF -DHB_HAVE_GOBJECT=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GRAPHITE2=OFF \
    -DHB_BUILD_UTILS=OFF -DHB_HAVE_INTROSPECTION=OFF
}

build_ogg() {
  cmake_lib "$opt" -DINSTALL_DOCS=OFF
}

build_vorbis() {
  cmake_lib "$opt" "-DOGG_INCLUDE_DIR=$stage/include" "-DOGG_LIBRARY=$stage/lib/libogg.a"
}

build_pugixml() {
  cmake_lib "$opt" -DPUGIXML_BUILD_TESTS=OFF
}

build_box2d() {
  cmake_lib "$opt" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF
}

# The emscripten video backend on WebGL (GLES2 through EGL) and Web Audio; no threads, no dynamic
# loading, no desktop GL. The dummy video and audio drivers stay, for runs under Node.
build_sdl2() {
  cmake_lib "$opt" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_LOADSO=OFF -DSDL_ATOMIC=OFF -DSDL_CPUINFO=OFF \
    -DSDL_OPENGL=OFF -DSDL_OPENGLES=ON -DSDL_OFFSCREEN=OFF -DSDL_DISKAUDIO=OFF -DSDL_HIDAPI=OFF \
    -DSDL_CCACHE=OFF
}

# No SIMD paths: wasm has none of them. Only the library, not its tests and demos.
build_pixman() {
  unpack
  configure_lib "$opt" --disable-openmp --disable-loongson-mmi --disable-mmx --disable-sse2 \
    --disable-ssse3 --disable-vmx --disable-arm-simd --disable-arm-neon --disable-arm-a64-neon \
    --disable-arm-iwmmxt --disable-arm-iwmmxt2 --disable-mips-dspr2 --disable-gcc-inline-asm \
    --disable-gtk --disable-libpng
  step "building" emmake make -C "$src/pixman" -j "$lane_jobs"
  step "installing" emmake make -C "$src/pixman" install
  step "installing" emmake make -C "$src" install-pkgconfigDATA
}

# Image surfaces only: the engine draws into images and hands them to GL. No window-system,
# font, document or GL backends, no PNG; no threads, hence no mutexes. The float word order check
# looks for a pattern in an object file, which wasm does not keep as such; wasm is little-endian.
build_cairo() {
  unpack
  configure_lib "$opt -DCAIRO_NO_MUTEX=1" ax_cv_c_float_words_bigendian=no --disable-pthread --disable-atomic --disable-valgrind \
    --disable-gtk-doc --disable-xlib --disable-xlib-xrender --disable-xcb --disable-xlib-xcb \
    --disable-xcb-shm --disable-qt --disable-quartz --disable-quartz-font --disable-quartz-image \
    --disable-win32 --disable-win32-font --disable-os2 --disable-beos --disable-drm \
    --disable-gallium --disable-png --disable-gl --disable-glesv2 --disable-glesv3 --disable-cogl \
    --disable-directfb --disable-vg --disable-egl --disable-glx --disable-wgl --disable-script \
    --disable-ft --disable-fc --disable-ps --disable-pdf --disable-svg --disable-test-surfaces \
    --disable-tee --disable-xml --disable-gobject --disable-trace --disable-interpreter \
    --disable-symbol-lookup --disable-full-testing
  step "building" emmake make -C "$src/src" -j "$lane_jobs"
  step "installing" emmake make -C "$src/src" install
}

# Header-only, so nothing to build: its -dev package's headers and CMake and pkg-config files are
# copied in, so that the browser build finds it inside the sysroot like the rest (pointing it at
# /usr/include would put the host's C headers on the compiler's path).
install_json() {
  mkdir -p "$stage/include" "$stage/share/cmake" "$stage/lib/pkgconfig"
  cp -a /usr/include/nlohmann "$stage/include/"
  cp -a /usr/share/cmake/nlohmann_json "$stage/share/cmake/"
  cp /usr/share/pkgconfig/nlohmann_json.pc "$stage/lib/pkgconfig/"
}

# What was installed names the temporary folder it went to: pkg-config files are made relative to
# where they lie, CMake's exported targets to the prefix they compute from theirs, so the sysroot
# works wherever it ends up. Libtool archives and the config scripts in bin/ would still name it,
# and no browser build uses them: they go.
relocate() {
  local f
  for f in "$stage"/lib/pkgconfig/*.pc; do
    sed -i -e "s|^prefix=.*|prefix=\${pcfiledir}/../..|" -e "s|$stage|\${prefix}|g" "$f"
  done
  for f in $(grep -rlI -e "$stage" --include='*.cmake' "$stage" || true); do
    if grep -q '_IMPORT_PREFIX' "$f"; then sed -i "s|$stage|\${_IMPORT_PREFIX}|g" "$f"; fi
  done
  rm -rf "${stage:?}"/lib/*.la "${stage:?}/bin" "${stage:?}/share/man" "${stage:?}/share/doc"
}

# Each lane builds its libraries in order; the lanes share the jobs.
lanes=$(printf '%s\n' "${lane[@]}" | sort -u)
lane_count=$(echo "$lanes" | wc -l)
lane_jobs=$(((jobs + lane_count - 1) / lane_count))
run_lane() {
  local n
  for n in "${names[@]}"; do
    [ "${lane[$n]}" = "$1" ] || continue
    current=$n
    t0=$SECONDS
    "build_$n"
    # Its build folder is kept only when it fails, to look into.
    rm -rf "${work:?}/build/$n"
    say "$(printf '%-9s %-13s %-24s %4d s' "$n" "${srcpkg[$n]}" "${built_version[$n]}" $((SECONDS - t0)))"
  done
}

# A lane that fails, or a signal, stops the others: each process by its id, the lane first, so
# that it reports no failure of its own for the step that is cut short.
lane_pids=()
descendants() {
  local child
  for child in $(pgrep -P "$1"); do
    echo "$child"
    descendants "$child"
  done
}
stop_lanes() {
  local pid
  for pid in "${lane_pids[@]}"; do
    # shellcheck disable=SC2046 # one id a word
    kill "$pid" $(descendants "$pid") 2>/dev/null || true
  done
}
trap stop_lanes EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
for l in $lanes; do
  run_lane "$l" &
  lane_pids+=($!)
done
for _ in $lanes; do
  wait -n || exit 1
done
lane_pids=()
install_json
relocate

# Nothing installed may name the temporary folder: it is about to be renamed.
current=check
if grep -rlI --exclude-dir=include -e "$stage" "$stage" >"$logs/check.log" 2>&1; then
  die "installed files name the build's temporary folder (listed in $logs/check.log)"
fi

{
  echo "Libraries built for the browser with $emcc_version ($opt, static, no threads):"
  for n in "${names[@]}"; do echo "$n ${srcpkg[$n]} ${built_version[$n]}"; done
  echo "nlohmann-json $json_dev $json_version (headers copied)"
} >"$stage/VERSIONS"
touch "$stage/.complete"
rm -rf "$sysroot"
mv "$stage" "$sysroot"
say "built in $((SECONDS - started)) s with $jobs jobs"
echo "$sysroot"
