#!/usr/bin/env bash
# Compiles everything tools/test.sh builds with GCC, as tools/test.sh itself does where clang is
# missing (Debug, the sanitizers, -Werror), so that a warning only GCC gives cannot land unseen
# from a machine that builds with clang: GCC warns of `if (c) EXPECT_EQ(...)`, clang does not.
# Only the object files are made: the compiler gives the warnings, and linking and running the
# sanitized programs a second time would add as much again. Warnings that need a real compile
# (-Wreturn-type, -Wuse-after-free) go unseen with -fsyntax-only, so the objects are really made.
# Where clang is missing, tools/test.sh has compiled all of this with GCC already.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
if ! command -v clang++ >/dev/null; then
  echo "tools/gcc-check.sh: tools/test.sh builds with the system compiler here; nothing more to compile"
  exit 0
fi
build=build/gcc-check

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZORVANE_SANITIZE=ON -DZORVANE_WERROR=ON \
  -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ >/dev/null
# Every object file of the build; ninja makes what they need first (precompiled headers, the
# generated sources, and the sample pack, which the test support library's objects wait for).
mapfile -t objects < <(ninja -C "$build" -t targets all | sed -n 's/^\(.*\.o\): .*/\1/p')
ninja -C "$build" -j "$(nproc)" -k 0 "${objects[@]}"
