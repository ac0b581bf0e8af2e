#!/usr/bin/env bash
# Compiles everything the builds make with GCC, under -Werror, so that a warning only GCC gives
# cannot land unseen from a machine that builds with clang: GCC warns of `if (c) EXPECT_EQ(...);`
# with no `else` and of a switch over every enumerator that falls off the end of a function,
# clang does not. The benchmarks and the fuzz replay driver are compiled here too.
# Only the object files are made, unoptimised, without the sanitizers or debug information: the
# compiler's front end and its unoptimised passes give the warnings, and the code made is never
# run. Warnings that need a real compile (-Wreturn-type, -Wuse-after-free) go unseen with
# -fsyntax-only, so the objects are really made.
# It compiles in the builds' batches of sources: tools/include-check.sh reads each source on its own.
# Where clang is missing, tools/test.sh has compiled all of this with GCC already.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
if ! command -v clang++ >/dev/null; then
  echo "tools/gcc-check.sh: tools/test.sh builds with the system compiler here; nothing more to compile"
  exit 0
fi
build=build/gcc-check

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG=-O0 -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
  -DZORVANE_SANITIZE=OFF -DZORVANE_WERROR=ON -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ >/dev/null
# Every object file of the build; ninja makes what they need first (precompiled headers and the
# generated sources).
mapfile -t objects < <(ninja -C "$build" -t targets all | sed -n 's/^\(.*\.o\): .*/\1/p')
ninja -C "$build" -j "$(nproc)" -k 0 "${objects[@]}"
