#!/usr/bin/env bash
# How much longer the engine's logic step takes compiled to WebAssembly and run under Node than
# built natively: bench/engine_logic_step_time.cpp (the busy scene of the engine benchmarks) built
# both ways in Release (natively with clang against Debian's libraries, as the desktop build links
# them; for Node with the page's own build rules and sysroot) and run in turns, several times each
# in one run; the best time of each gives the ratio, against the goal of 1.5.
# The WebAssembly build takes its libraries from the browser sysroot (tools/web-deps.sh). The
# native program writes the benchmark's game, which both read.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-4}
turns=${TURNS:-5}
native=build/web-bench-native
wasm=build/web-bench-wasm
target=bench_engine_logic_step_time
export NODE_PATH=/usr/share/nodejs # emcc's JavaScript optimiser needs Debian's acorn

sysroot=$(bash tools/web-deps.sh --print-sysroot | tail -n 1)
if [ ! -f "$sysroot/include/SDL2/SDL.h" ]; then
  echo "The browser sysroot '$sysroot' is not built: run tools/web-deps.sh first." >&2
  exit 1
fi

# A step's output is shown only when it fails.
quietly() {
  local log
  log=$(mktemp "${TMPDIR:-/tmp}/web-measure-step-log.XXXXXX")
  if ! "$@" >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    exit 1
  fi
  rm -f "$log"
}

quietly cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DZORVANE_TESTS=OFF -DZORVANE_PROGRAMS=OFF -DZORVANE_BENCH=ON
quietly cmake --build "$native" -j "$jobs" --target "$target"
# The page's own build rules and optimisation, with the benchmark as its one program for Node.
quietly emcmake cmake -S . -B "$wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORVANE_WEB_SYSROOT="$sysroot" -DZORVANE_BENCH=OFF \
  -DZORVANE_TESTS=OFF "-DCMAKE_PROJECT_INCLUDE=$PWD/bench/web/NodeBench.cmake"
quietly cmake --build "$wasm" -j "$jobs" --target "$target"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/web-measure-step.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
# "engine_logic_step_time <ms> ms" -> <ms>
step_ms() { "$@" "$scratch" | awk '$1 == "engine_logic_step_time" { print $2 }'; }
best_native=
best_wasm=
for turn in $(seq "$turns"); do
  n=$(step_ms "$native/bench/$target")
  # This emscripten's loader fetches the .wasm with fetch() wherever there is one, and Node's
  # takes no file path; without it, the loader reads the file.
  w=$(step_ms node --no-experimental-fetch "$wasm/$target.js")
  echo "turn $turn: native $n ms, WebAssembly $w ms a step"
  best_native=$(awk -v a="$n" -v b="${best_native:-$n}" 'BEGIN { print (a < b ? a : b) }')
  best_wasm=$(awk -v a="$w" -v b="${best_wasm:-$w}" 'BEGIN { print (a < b ? a : b) }')
done
awk -v n="$best_native" -v w="$best_wasm" 'BEGIN {
  ratio = w / n
  printf "web_logic_step_ratio %.2f x (WebAssembly under Node %.4f ms, native %.4f ms a step; goal 1.5 x: %s)\n",
    ratio, w, n, (ratio <= 1.5 ? "within the goal" : "OVER THE GOAL")
  exit (ratio <= 1.5 ? 0 : 1)
}'
