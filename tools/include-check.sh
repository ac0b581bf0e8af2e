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

# A build file of its own, one step a source: ninja runs them in parallel, goes on after a failure
# (-k 0) and names each source that failed with what the compiler said.
python3 - "$build" <<'EOF'
import json, os, shlex, sys

build = sys.argv[1]
build_dir = os.path.realpath(build)
with open(f"{build}/compile_commands.json") as f:
    entries = json.load(f)
steps = []
for entry in entries:
    if os.path.basename(entry["file"]).startswith("cmake_pch."):
        continue
    words = shlex.split(entry["command"])
    if words and words[0].endswith("ccache"):
        words = words[1:]
    kept, skip = [], False
    for word in words:
        if skip:
            skip = False
        elif word in ("-o", "-MT", "-MF"):
            skip = True
        elif word == "-MD":
            pass
        elif word == "-c":
            kept.append("-fsyntax-only")
        else:
            kept.append(word)
    steps.append((entry["file"], "cd " + shlex.quote(entry["directory"]) + " && " + shlex.join(kept)))

def ninja_path(path):
    return path.replace("$", "$$").replace(" ", "$ ").replace(":", "$:")

with open(f"{build}/include-check.ninja", "w") as out:
    out.write("rule syntax\n  command = $cmd && touch $out\n  description = Reading $src on its own\n\n")
    for index, (source, command) in enumerate(steps):
        out.write(f"build read/{index}.stamp: syntax {ninja_path(source)}\n")
        out.write(f"  cmd = {command.replace('$', '$$')}\n  src = {ninja_path(source)}\n")
# Sources the build makes (the embedded configuration) are made first, by the build itself.
with open(f"{build}/include-check.made", "w") as out:
    for source, _ in steps:
        if source.startswith(build_dir + "/"):
            out.write(source[len(build_dir) + 1:] + "\n")
print(f"tools/include-check.sh: {len(steps)} sources, each on its own")
EOF
# The precompiled headers are really made (clang's .pch, GCC's .gch): the sources are read with them.
mapfile -t made < <(ninja -C "$build" -t targets all | sed -n 's/^\(.*\.[pg]ch\): .*/\1/p'; cat "$build/include-check.made")
ninja -C "$build" -j "$(nproc)" "${made[@]}"
rm -rf "$build/read"
mkdir -p "$build/read"
ninja -C "$build" -f include-check.ninja -j "$(nproc)" -k 0
