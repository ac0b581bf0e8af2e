#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer, UBSan and LeakSanitizer
# (the benchmarks as object files only) and runs every test. With clang (which the install
# script provides) the same build also makes each fuzz target a libFuzzer program that ctest runs
# for a short time; with another compiler the fuzz targets replay their seeds and fixed
# mutations instead.
# Arguments go to ctest (for example -R Value).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
jobs=$(nproc)
build=build/test

compiler_options=()
if command -v clang++ >/dev/null; then
  compiler_options=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DZORVANE_LIBFUZZER=ON)
  # A build folder configured for another compiler cannot be switched in place.
  if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++$' "$build/CMakeCache.txt"; then
    rm -rf "$build"
  fi
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZORVANE_SANITIZE=ON -DZORVANE_WERROR=ON -DZORVANE_BENCH=ON \
  "${compiler_options[@]}" >/dev/null
cmake --build "$build" -j "$jobs"
# The benchmarks give no figure in a sanitized build, which links none of them (but the first,
# whose precompiled header the others reuse); their objects are compiled all the same, so that
# this compiler's warnings reach them too.
mapfile -t bench_objects < <(ninja -C "$build" -t targets all | sed -n 's/^\(bench\/.*\.o\): .*/\1/p')
ninja -C "$build" -j "$jobs" "${bench_objects[@]}"

# The tests run with a home of their own, empty, and the run fails when anything appears there:
# no test may reach the user's saves, preferences or other files. System libraries' caches
# (fonts, shaders) go to a folder beside it that is not checked.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/gloamwhirl-test-home.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
home="$scratch/home"
mkdir -p "$home" "$scratch/cache"
status=0
env -u GLOAMWHIRL_SAVE_DIR HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
  XDG_STATE_HOME="$home/.local/state" XDG_CACHE_HOME="$scratch/cache" \
  ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@" || status=$?
if [ -n "$(find "$home" -mindepth 1 -print -quit)" ]; then
  echo "The tests wrote into the home folder they were given (the user's, in a normal run):" >&2
  find "$home" -mindepth 1 >&2
  status=1
fi
exit "$status"
