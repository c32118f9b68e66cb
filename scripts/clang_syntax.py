#!/usr/bin/env python3
"""Checks every source of a build's compile database with clang 14, syntax and warnings only.

The web toolchain is clang 14: code that GCC 12 accepts but clang 14 refuses must be found here,
not in the browser build. Usage: scripts/clang_syntax.py [BUILD_DIR] (default build). Prints what
clang says and exits non-zero when it found any error or warning.
"""
import concurrent.futures
import json
import os
import shlex
import subprocess
import sys

CLANG = "clang++-14"


def clang_command(entry):
    words = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    out = [CLANG, "-fsyntax-only", "-Werror"]
    skip = False
    for word in words[1:]:
        if skip:
            skip = False
        elif word == "-o":
            skip = True  # nothing is written
        else:
            out.append(word)
    return out


def check(entry):
    result = subprocess.run(clang_command(entry), cwd=entry["directory"], capture_output=True, text=True)
    return entry["file"], result.returncode, result.stderr


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    # Only our own sources: Box2D, built with the game from Debian's source (cmake/box2d.cmake),
    # is not ours to hold to our warnings.
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__))) + os.sep
    entries = [e for e in entries if os.path.abspath(os.path.join(e["directory"], e["file"])).startswith(root)]
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        for path, code, errors in pool.map(check, entries):
            if code != 0:
                failed += 1
                sys.stdout.write(errors)
    print(f"clang 14: {len(entries) - failed} of {len(entries)} sources clean")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
