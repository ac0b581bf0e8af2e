#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVANE_TESTS=OFF -DZORVANE_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
exec build/release/app/gloamwhirl "$@"
