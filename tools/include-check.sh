#!/usr/bin/env bash
# Checks that every source compiles on its own, as the file-by-file build (-DZORVANE_UNITY=OFF)
# compiles it: in a batch of the other builds a source that uses a header it does not include
# still compiles when an earlier source of the batch includes it, and only a build of another
# batch size, or none, stops there.
# Only the compiler's front end runs (-fsyntax-only, clang's where it is installed), with the
# precompiled headers that build uses: that is what finds a missing declaration, at about a third
# of the cost of making each object. The warnings of a real compile come from tools/test.sh and
# tools/gcc-check.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
build=build/include-check
if command -v clang++ >/dev/null; then
  compilers=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
else
  compilers=(-DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++)
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG=-O0 -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
  -DZORVANE_SANITIZE=OFF -DZORVANE_WERROR=ON -DZORVANE_UNITY=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
  "${compilers[@]}" >/dev/null

# A build file of its own (tools/include_check_steps.py): ninja runs its steps in parallel, goes on
# after a failure (-k 0) and names each source that failed with what the compiler said.
python3 tools/include_check_steps.py "$build"
rm -rf "$build/read"
mkdir -p "$build/read"
ninja -C "$build" -f include-check.ninja -j "$(nproc)" -k 0
