#!/usr/bin/env bash
# Builds the game in Release and makes its Debian package, build/package/gloamwhirl_<version>_<arch>.deb,
# which `apt-get install ./gloamwhirl_<version>_<arch>.deb` installs with the libraries it needs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
build=build/package
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORVANE_TESTS=OFF -DZORVANE_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack -G DEB)
