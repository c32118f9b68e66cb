#!/usr/bin/env python3
"""Writes the rows of the level table in docs/levels.md from the checker's and the difficulty
figure's output:

    build/buzzpaw --check-levels > /tmp/check.txt
    build/buzzpaw --level-difficulty > /tmp/difficulty.txt
    python3 tools/levels/level_table.py /tmp/check.txt /tmp/difficulty.txt

Ink, countdown and bees come from the templates; the idea from the batch that describes the level
(tools/levels/batch_*.py), else from the row docs/levels.md already has for it.
"""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
import make_levels  # noqa: E402


def template_facts(level_id):
    with open(os.path.join(ROOT, "content", "prefab", "level", f"level_{level_id}.json"), encoding="utf-8") as f:
        lv = json.load(f)
    ink = lv["components"][0].get("csylNum", 100)
    seconds, bees = None, []
    for child in lv["children"][0]["children"]:
        for comp in child.get("components", []):
            if comp.get("type") == "node_daoJiShi":
                seconds = comp.get("second")
            if comp.get("type") == "node_miFengWo":
                bees.append(str(comp.get("ziDanShuLiang", 2)))
    return ink, seconds, " + ".join(bees)


def known_ideas():
    ideas = {}
    with open(os.path.join(ROOT, "docs", "levels.md"), encoding="utf-8") as f:
        for line in f:
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if len(cells) > 3 and cells[0].isdigit():
                ideas[cells[1]] = cells[2]
    for level in make_levels.levels():
        if level.idea:
            ideas[level.id] = level.idea
    return ideas


def rows_of(path, pattern):
    out = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = re.match(pattern, line)
            if m:
                out[m.group(2)] = (int(m.group(1)), line.rstrip("\n"))
    return out


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    checks = rows_of(sys.argv[1], r"^(\d+)\s+(\S+)\s+(lost|won|undecided|error)")
    figures = rows_of(sys.argv[2], r"^(\d+)\s+(\S+)\s+\d+/\d+")
    ideas = known_ideas()
    print("| no | id | idea | ink | countdown | bees | no stroke | hint stroke | off by 30 | lazy set won | family | 3★ by |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|")
    for level_id, (number, line) in sorted(checks.items(), key=lambda kv: kv[1][0]):
        ink, seconds, bees = template_facts(level_id)
        none = re.sub(r"(\d)s$", r"\1 s", re.search(r"^\d+\s+\S+\s+(\S+ \S+)", line).group(1))
        hint = re.search(r"(won \d\* ink \d+/\d+|lost ink \d+/\d+)", line)
        hint = hint.group(1).replace("*", "★") if hint else "?"
        shifted = re.search(r"(\d/\d) won", line).group(1)
        lazy = re.search(r"won\s+(none|\d+: [^ ].*?)\s{2,}|won\s+(none|\d+: .*?) (ok|FAIL)", line)
        lazy = (lazy.group(1) or lazy.group(2)) if lazy else "?"
        figure, stars = "", ""
        if level_id in figures:
            cells = figures[level_id][1].split()
            figure = f"{cells[2]} ({cells[3]} %)"
            stars = " ".join(cells[6:-1]) if len(cells) > 7 else cells[6] if len(cells) > 6 else ""
        print(f"| {number} | {level_id} | {ideas.get(level_id, '')} | {ink} | {seconds} s | {bees} | {none} | "
              f"{hint} | {shifted} won | {lazy} | {figure} | {stars} |")


if __name__ == "__main__":
    main()
