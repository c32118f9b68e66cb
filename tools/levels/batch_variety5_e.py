"""Levels of positions 141-166 reworked for variety: where a level of the long run of bells over
dogs on pillars only restated its neighbour, it now asks for a shape of its own:

- **the stacked dogs**: a shelf from the screen's side with a dog on it and one under it; one
  stroke, its short leg on the shelf behind the top dog, its long one down past the shelf's end to
  the floor, so the bottom dog sits behind that leg.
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

def stacked(lid, idea, end=-200, shelf_y=-300, spots=(), seconds=8, share=0.6, leg=45, over=70):
    """A shelf from the screen's left side to `end`, its top at `shelf_y`: a dog on it, one under
    it. The stroke starts on the shelf behind the top dog, goes over it, past the shelf's end and
    down to the floor, so the top dog sits under a bell on the shelf and the bottom one behind its
    leg."""
    lv = Level(lid, seconds=seconds, idea=idea)
    rect(lv, "shelf", -EDGE - 20, end, shelf_y - 40, shelf_y)
    top_x = (end - EDGE) / 2 + 30
    lv.dog("mao_1", top_x - 40, DOG_Y)
    lv.dog("mao_2", top_x, shelf_y + DOG_R)
    hives(lv, spots, ["mao_1", "mao_2"])
    crown = shelf_y + 2 * DOG_R + over
    back = top_x - DOG_R - 70
    x = end + leg
    lv.hint_path([(back, shelf_y + 10), (back, crown - 20), (back + 20, crown), (x - 20, crown), (x, crown - 20),
                  (x, BELOW)])
    return fit_ink(lv, share)


TABLE_TOP = GROUND_TOP + 2 * DOG_R + 22 + 40   # a low table's top, just over a dog's head
PISTON_LONG = 240   # a shuttle stood on end: 40 wide, 240 tall


def piston(lv, name, x, low=GROUND_TOP, travel=150, speed=1.5):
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
                                spots=[(-380, HIVE_Y, 12, 0), (380, HIVE_Y, 12, 0)], share=0.5)),
    144: (77, lambda i: stacked(i, "two dogs stacked: one on a shelf, one under it; one stroke over the top dog "
                                   "whose long leg runs past the shelf's end to the floor",
                                end=-150, spots=[(20, HIVE_Y, 14, 0), (300, 50, 14, 1)])),
    151: (84, lambda i: pounded(i, "breather: a low table between two pistons, the hives beyond them; the cloak's "
                                   "legs go down between the table and the pistons", pistons=(-260, 260), table=200,
                                half=135,
                                spots=[(-390, HIVE_Y, 12, 0), (390, HIVE_Y, 12, 0)], share=0.5)),
    149: (82, lambda i: pounded(i, "two dogs between three pistons: a narrow bell for each, the finger going up over "
                                   "the middle piston's reach between them", dogs=(-270, 90), pistons=(-445, -95, 265),
                                spots=[(-270, 250, 11, 0), (420, HIVE_Y, 11, 1)], seconds=9)),
}

REPLACES = {level_id for level_id, _ in DESIGNS.values()}
LEVELS = [lambda level_id=level_id, make=make: make(level_id) for level_id, make in DESIGNS.values()]
