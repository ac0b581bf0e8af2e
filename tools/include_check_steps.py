#!/usr/bin/env python3
"""Writes the steps of tools/include-check.sh as a ninja file, from a build's compile_commands.json.

    include_check_steps.py <build folder>

First the precompiled headers, made as the build makes them; then one step a source, which reads
it with them (-fsyntax-only in place of -c) and touches a stamp. The build's own steps are not
used: a source's object waits there for the sample pack, and so for the whole library.
"""
import json
import os
import shlex
import sys


def ninja_path(path):
    return path.replace("$", "$$").replace(" ", "$ ").replace(":", "$:")


def shell_step(entry, words):
    return ("cd " + shlex.quote(entry["directory"]) + " && " + shlex.join(words)).replace("$", "$$")


def front_end_only(words):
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
    return kept


def main():
    build = sys.argv[1]
    build_dir = os.path.realpath(build)
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)

    headers, sources = [], []
    for entry in entries:
        words = shlex.split(entry["command"])
        if words and os.path.basename(words[0]) == "ccache":
            words = words[1:]
        if os.path.basename(entry["file"]).startswith("cmake_pch."):
            made = os.path.join(entry["directory"], words[words.index("-o") + 1])
            headers.append((made, shell_step(entry, words)))
        elif not os.path.realpath(entry["file"]).startswith(build_dir + os.sep):
            # What the build writes itself (the embedded configuration) includes nothing to check.
            sources.append((entry["file"], shell_step(entry, front_end_only(words))))

    with open(os.path.join(build, "include-check.ninja"), "w") as out:
        out.write("rule make\n  command = $cmd\n  description = Precompiling $out\n\n")
        out.write("rule read\n  command = $cmd && touch $out\n  description = Reading $src on its own\n\n")
        for made, step in headers:
            out.write(f"build {ninja_path(made)}: make\n  cmd = {step}\n")
        every_header = " ".join(ninja_path(made) for made, _ in headers)
        for index, (source, step) in enumerate(sources):
            out.write(f"build read/{index}.stamp: read {ninja_path(source)} || {every_header}\n")
            out.write(f"  cmd = {step}\n  src = {ninja_path(source)}\n")
    print(f"tools/include-check.sh: {len(sources)} sources, each on its own, with {len(headers)} precompiled headers")


if __name__ == "__main__":
    main()
