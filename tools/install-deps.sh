#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need, and only those
# that are missing, so a second run costs a few dpkg queries.
set -euo pipefail

packages=(
  # toolchain
  cmake ninja-build g++ pkg-config ccache lld
  # engine libraries
  libbox2d-dev libsdl2-dev libpng-dev zlib1g-dev libjpeg-dev
  libvorbis-dev libogg-dev libfreetype-dev libharfbuzz-dev
  libcairo2-dev libpixman-1-dev libcurl4-openssl-dev libopenal-dev libasound2-dev
  libgles-dev libegl-dev libx11-dev nlohmann-json3-dev libpugixml-dev
  # headless GL (Mesa llvmpipe) and the font the sample pack rasterises
  libgl1-mesa-dri libegl-mesa0 libgles2 fonts-dejavu-core
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # coverage-guided fuzzing of the readers of outside input
  clang libclang-rt-14-dev
  # the installation's checks (launcher, metadata, a window on a virtual display with a window
  # manager that maximizes it and the keys that put it in full screen) and the Debian package
  # (dpkg-shlibdeps; CPack finds the programs to scan with file); dpkg-dev's dpkg-source also
  # unpacks the browser libraries' Debian sources (tools/web-deps.sh)
  desktop-file-utils appstream xvfb x11-utils openbox wmctrl xdotool dpkg-dev file
  # the browser build: its compiler (with Node.js and Debian's acorn for its JavaScript), what
  # fetches and checks the libraries' sources (the archive's keys, the tarballs' compressors) and
  # the browser the page's tests drive
  emscripten nodejs node-acorn debian-archive-keyring gpgv xz-utils bzip2 chromium
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
