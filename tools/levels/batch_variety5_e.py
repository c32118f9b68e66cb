"""Levels of positions 141-166 reworked for variety: where a level of the long run of bells over
dogs on pillars only restated its neighbour, it now asks for a shape of its own:

- **two stacks**: a shelf from each of the screen's sides with a dog on it and one under it (a
  stack as 44 has one), four dogs; for each stack a bell whose short leg stands on the shelf behind
  the top dog and whose long one runs down past the shelf's end to the floor, so the bottom dog
  sits behind it; the two bells joined over the hives between them (158).
- **the pistons**: shuttles stood on end pound the floor beside a dog; a dome wide enough to reach
  under them is knocked flat, so the stroke is a narrow bell standing between them. Met alone on
  the breather 141, then with two dogs between three pistons (149) and round a low table, where
  the bell becomes a cloak (the breather 151).

Canvas units (1080 x 1920, origin at the centre, y up); the ground's top is at y = -500.
"""
import math

from levelkit import Level, GROUND_TOP

DOG_R = 60
DOG_Y = GROUND_TOP + 60    # a dog standing on the ground
HIVE_Y = GROUND_TOP + 65   # a hive standing on the ground
BELOW = GROUND_TOP - 30    # a foot drawn into the ground: a hand a little high still reaches it
EDGE = 540                 # the screen's side


def fit_ink(lv, share):
    """Ink for the hint to spend `share` of it: two stars, a tight budget."""
    lv.ink = int(math.ceil(len(lv.hint) / share))
    return lv


def rect(lv, name, x0, x1, y0, y1):
    """A static block between two x and two y (canvas units)."""
    return lv.block(name, (x0 + x1) / 2, (y0 + y1) / 2, x1 - x0, y1 - y0)


def hives(lv, spots, names):
    for k, (hx, hy, bees, dog) in enumerate(spots, 1):
        lv.hive(f"miFengWo_{k}", hx, hy, target=names[dog], bees=bees, interval=0.1)


# --- the shapes -------------------------------------------------------------------------------

def stacked(lid, idea, stacks=((-1, -150),), shelf_y=-300, spots=(), seconds=8, share=0.6, leg=45, over=70,
            pistons=(), hop=None, health=None):
    """Shelves from the screen's sides (`stacks`: side -1 left or +1 right, and the x where the
    shelf ends), their tops at `shelf_y`, each with a dog on it and one under it. Each stack's part
    of the stroke starts on the shelf behind the top dog, goes over it, past the shelf's end and down
    to the floor, so the top dog sits under a bell on the shelf and the bottom one behind its leg;
    from one stack to the next the finger goes up from the floor, across and down. `pistons` pound
    the floor at their x."""
    lv = Level(lid, seconds=seconds, idea=idea)
    crown = shelf_y + 2 * DOG_R + over
    parts, names = [], []
    for k, (side, end) in enumerate(sorted(stacks, key=lambda st: st[1]), 1):
        wall = side * (EDGE + 20)
        rect(lv, f"shelf_{k}", min(wall, end), max(wall, end), shelf_y - 40, shelf_y)
        top_x = (end + side * EDGE) / 2 - side * 30
        bottom, top = f"mao_{2 * k - 1}", f"mao_{2 * k}"
        lv.dog(bottom, top_x + side * 40, DOG_Y, health)
        lv.dog(top, top_x, shelf_y + DOG_R, health)
        names += [bottom, top]
        back = top_x + side * (DOG_R + 70)
        x = end - side * leg
        part = [(back, shelf_y + 10), (back, crown - 20), (back - side * 20, crown), (x + side * 20, crown),
                (x, crown - 20), (x, BELOW)]
        parts.append(part if side < 0 else part[::-1])
    for k, px in enumerate(pistons, 1):
        piston(lv, f"piston_{k}", px)
    hives(lv, spots, names)
    high = crown + 60 if hop is None else hop
    pts = []
    for part in parts:
        if pts:
            pts += [(pts[-1][0], high), (part[0][0], high)]
        pts += part
    lv.hint_path(pts)
    return fit_ink(lv, share)


TABLE_TOP = GROUND_TOP + 2 * DOG_R + 22 + 40   # a low table's top, just over a dog's head
PISTON_LONG = 240   # a shuttle stood on end: 40 wide, 240 tall


def piston(lv, name, x, low=GROUND_TOP + 30, travel=150, speed=1.5):
    """A shuttle stood on end that pounds the floor at x: it starts at the top of its travel and
    comes down until its foot reaches `low`, then goes back up."""
    top_centre = low + PISTON_LONG / 2 + travel
    lv.shuttle(name, x, top_centre, velocity=(0, -speed), interval=travel / (100 * speed))
    lv.children[-1]["rotation"] = 90
    return lv


def pounded(lid, idea, dogs=(0,), pistons=(-175, 175), half=105, spots=(), seconds=8, share=0.6, travel=150,
            speed=1.5, hop=None, table=None):
    """Dogs on the ground (their x) with pistons pounding the floor beside them (their x): a dome
    wide enough to reach under one is knocked flat, so each dog wants a narrow bell standing between
    them; from one bell to the next the finger goes up over the piston between, above its reach."""
    lv = Level(lid, seconds=seconds, idea=idea)
    names = ["mao"] if len(dogs) == 1 else [f"mao_{k + 1}" for k in range(len(dogs))]
    for name, x in zip(names, dogs):
        lv.dog(name, x, DOG_Y)
        if table:   # a low table over the dog: the bell becomes a cloak over it
            lv.platform(f"table_{name[4:] or 1}", x, TABLE_TOP - 20, table, 40)
    for k, px in enumerate(pistons, 1):
        piston(lv, f"piston_{k}", px, travel=travel, speed=speed)
    hives(lv, spots, names)
    top = TABLE_TOP + 55 if table else GROUND_TOP + 2 * DOG_R + 50
    over = GROUND_TOP + PISTON_LONG + travel + 60 if hop is None else hop
    pts = []
    for x in sorted(dogs):
        x0, x1 = x - half, x + half
        if pts:
            pts += [(pts[-1][0], over), (x0, over)]
        pts += [(x0, BELOW), (x0, top - 20), (x0 + 20, top), (x1 - 20, top), (x1, top - 20), (x1, BELOW)]
    lv.hint_path(pts)
    return fit_ink(lv, share)


# --- the levels, by position in the order table (position: id, design) -------------------------
DESIGNS = {
    141: (74, lambda i: pounded(i, "breather, the pistons alone: they pound the floor each side of the dog, the hives "
                                   "beyond them; a dome that reaches under them is knocked flat, a narrow bell holds",
                                pistons=(-160, 160), half=100, spots=[(-380, HIVE_Y, 12, 0), (380, HIVE_Y, 12, 0)], share=0.5, seconds=7)),
    149: (82, lambda i: pounded(i, "two dogs between three pistons: a narrow bell for each, the finger going up over "
                                   "the middle piston's reach between them", dogs=(-270, 90), pistons=(-445, -95, 265),
                                spots=[(-270, 250, 11, 0), (420, HIVE_Y, 11, 1)], seconds=9)),
    151: (84, lambda i: pounded(i, "breather: a low table between two pistons, the hives beyond them; the cloak's "
                                   "legs go down between the table and the pistons", pistons=(-260, 260), table=200,
                                half=135,
                                spots=[(-390, HIVE_Y, 12, 0), (390, HIVE_Y, 12, 0)], share=0.5, seconds=6)),
    158: (91, lambda i: stacked(i, "four dogs, two stacks: a shelf from each side with a dog on it and one under "
                                   "it; two bells with long legs, joined over the hive between them",
                                stacks=((-1, -200), (1, 200)), seconds=7, health=6, share=0.5,
                                spots=[(-60, HIVE_Y, 7, 0), (60, HIVE_Y, 7, 2), (-60, 150, 7, 1), (60, 150, 7, 3)])),
}

REPLACES = {level_id for level_id, _ in DESIGNS.values()}
LEVELS = [lambda level_id=level_id, make=make: make(level_id) for level_id, make in DESIGNS.values()]
