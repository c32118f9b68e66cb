#!/usr/bin/env python3
"""Writes every picture of the game (content/Img/...) and the dog skin templates
(content/prefab/renWu/ndog_N.json). Deterministic: the same run gives the same bytes, and the
tests check that the committed files are what it writes. A few pictures under content/Img are
drawn by hand instead; each carries the HAND_MADE mark and this script never writes them.

Usage:
    tools/art/make_art.py            # into content/ (from anywhere; Python 3 standard library only)
    tools/art/make_art.py --out DIR  # anywhere else (the tests compare the two)
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import actors  # noqa: E402
import dogs  # noqa: E402
import interface  # noqa: E402
import level  # noqa: E402
import menus  # noqa: E402
import movers  # noqa: E402
import popups  # noqa: E402

CONTENT = os.path.join(HERE, "..", "..", "content")
# The first line inside a hand-drawn picture's <svg>: what tells it from a written one.
HAND_MADE = "<!-- Drawn by hand: tools/art/make_art.py does not write this picture. -->"


def skin_template(number):
    """The skin instance: an animator with one state per face driving the sprite on the same node.

    The game places the instance 120 canvas units below the dog's body centre at scale 100, so the
    sprite's pivot puts the 1.5-unit picture's centre 1.2 units above the instance's origin."""
    skin = f"ndog_{number}"
    states = [f"{skin}_{face}" for face in range(1, len(dogs.FACES) + 1)]
    return {
        "name": skin,
        "components": [
            {"type": "Sprite", "picture": f"Img/renWu/{states[0]}", "pixelsPerUnit": 100,
             "pivot": [0.5, -0.3]},
            {"type": "Animator", "states": states, "frames": [f"Img/renWu/{s}" for s in states],
             "initialState": states[0]},
        ],
    }


def write(root, relative, text):
    path = os.path.normpath(os.path.join(root, relative))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser(description="Writes the game's pictures and dog skin templates.")
    parser.add_argument("--out", default=CONTENT, help="content folder to write into (default: content/)")
    root = parser.parse_args().out
    pictures = (dogs.pictures() + actors.pictures() + movers.pictures() + level.pictures() + interface.pictures()
                + menus.pictures() + popups.pictures())
    for resource, svg in pictures:
        if HAND_MADE in svg:
            sys.exit(f"make_art: {resource} is marked as drawn by hand")
        write(root, resource + ".svg", svg)
    for number in range(1, len(dogs.SKINS) + 1):
        write(root, f"prefab/renWu/ndog_{number}.json", json.dumps(skin_template(number), indent=2) + "\n")
    print(f"make_art: {len(pictures)} pictures, {len(dogs.SKINS)} skin templates")


if __name__ == "__main__":
    main()
