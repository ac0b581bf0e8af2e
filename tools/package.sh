#!/usr/bin/env bash
# Makes the game's Debian package from the play build (tools/play.sh's, not sanitized, stripped
# as it is packed): build/release/gloamwhirl_<version>_<arch>.deb, which
# `apt-get install ./gloamwhirl_<version>_<arch>.deb` installs with the libraries it needs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVANE_TESTS=OFF -DZORVANE_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack -G DEB)
