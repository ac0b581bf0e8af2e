#!/usr/bin/env bash
# Installs what is missing, builds everything with the sanitizers and runs every test;
# then, where clang is present, runs each fuzz target under libFuzzer for a short time.
# Arguments go to ctest (for example -R Value).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
jobs=$(nproc)

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZORVANE_SANITIZE=ON -DZORVANE_WERROR=ON >/dev/null
cmake --build build/test -j "$jobs"
ctest --test-dir build/test --output-on-failure -j "$jobs" "$@"

if [ $# -eq 0 ] && command -v clang++ >/dev/null && ls tests/fuzz/*Fuzz.cpp >/dev/null 2>&1; then
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZORVANE_SANITIZE=ON \
    -DZORVANE_LIBFUZZER=ON -DZORVANE_TESTS=OFF -DZORVANE_BENCH=OFF -DZORVANE_PROGRAMS=OFF >/dev/null
  cmake --build build/fuzz -j "$jobs"
  ctest --test-dir build/fuzz --output-on-failure -j "$jobs"
fi
