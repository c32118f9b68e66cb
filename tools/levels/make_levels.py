#!/usr/bin/env python3
"""Writes the level templates described in tools/levels/batch_*.py into content/prefab/level/.

    python3 tools/levels/make_levels.py            # write them
    python3 tools/levels/make_levels.py --check    # exit 1 if a committed template differs

Each batch module defines LEVELS, a list of functions returning a levelkit.Level, and may list in
REPLACES the ids it redesigns, which the other batches then leave to it. Levels not in a
batch (the hand-made first level) are left alone.
"""
import glob
import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "content", "prefab", "level"))
sys.path.insert(0, HERE)


def levels():
    """Every described level; a batch that lists ids in REPLACES takes those ids over from the others."""
    modules = []
    for path in sorted(glob.glob(os.path.join(HERE, "batch_*.py"))):
        spec = importlib.util.spec_from_file_location(os.path.basename(path)[:-3], path)
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        modules.append(module)
    owner = {}
    for module in modules:
        for level_id in getattr(module, "REPLACES", ()):
            if str(level_id) in owner:
                sys.exit(f"make_levels: level {level_id} is replaced by {owner[str(level_id)]} and {module.__name__}")
            owner[str(level_id)] = module.__name__
    for module in modules:
        for make in module.LEVELS:
            level = make()
            if owner.get(level.id, module.__name__) == module.__name__:
                yield level


def main():
    check = "--check" in sys.argv[1:]
    seen, stale = set(), []
    for level in levels():
        if level.id in seen:
            sys.exit(f"make_levels: level {level.id} is described twice")
        seen.add(level.id)
        path = os.path.join(OUT, "level_" + level.id + ".json")
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != level.text():
                        stale.append(path)
            except OSError:
                stale.append(path)
        else:
            level.save(OUT)
    if stale:
        print("make_levels: out of date:\n  " + "\n  ".join(stale))
        sys.exit(1)
    print(f"make_levels: {len(seen)} levels {'checked' if check else 'written'}")


if __name__ == "__main__":
    main()
