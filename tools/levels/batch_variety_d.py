"""Levels of positions 129-166 reworked for variety: where neighbours all asked for a bell over a
dog on a pillar, a level now sets a pillar beside the shapes met earlier, so each dog wants its own
shape in one stroke and no single shape drawn over every dog holds:

- **pillar**: a dog on a pillar, the bees rising along its sides; a bell whose legs run down the
  pillar's sides to the floor, its crown just over the dog.
- the **shelf** (lean onto its free end), **table** (a cloak), **slab** and **lift** (a bag round
  it) and the dog in the open (a dome) of batch_variety_b.

The parts are drawn left to right, the finger hopping from one to the next; every part's legs end
at the same height, so the stroke drops onto all its rests at once.

Canvas units (1080 x 1920, origin at the centre, y up); the ground's top is at y = -500.
"""
from batch_129_166 import DOG_R, bell, pillar
from batch_variety_b import HIVE_Y, LEGS, mixed


def pillar_part(lv, name, x, top, health=None):
    """A dog on a pillar; the bell's feet end where every other part's legs do."""
    pillar(lv, f"pillar_{name[4:] or 1}", x, top)
    lv.dog(name, x, top + DOG_R, health=health)
    return x, bell(x, top, stand=LEGS - 6)


KINDS = {"pillar": pillar_part}


def shapes(lid, idea, parts, hives, **kw):
    return mixed(lid, idea, parts, hives, kinds=KINDS, **kw)


# --- the levels, by position in the order table (position: id, design) --------------------------
DESIGNS = {
    137: (70, lambda i: shapes(i, "a shelf on the left, a dog on a pillar on the right: lean onto the shelf, "
                                  "then a bell down the pillar", [("shelf", -1), ("pillar", 220, -250)],
                               [(-20, HIVE_Y, 13, 0), (460, HIVE_Y, 13, 1)], seconds=8, share=0.62)),
    148: (81, lambda i: shapes(i, "three dogs, three shapes: a cloak over a table, a bell over a pillar, a bag "
                                  "round a slab", [("table", -370, 180), ("pillar", -20, -240), ("slab", 350, -220)],
                               [(-190, HIVE_Y, 10, 0), (150, HIVE_Y, 10, 1), (470, HIVE_Y, 10, 2)], seconds=8,
                               share=0.62)),
    153: (86, lambda i: shapes(i, "a lift beside a pillar: a bag that rides up and down with the lift, then a bell",
                               [("slab", -250, -250, 240, 175, 155, ((0, 1.0), 1.2)), ("pillar", 280, -230)],
                               [(-470, HIVE_Y, 12, 0), (90, HIVE_Y, 12, 1)], seconds=8, share=0.62)),
    157: (90, lambda i: shapes(i, "a table under a hive, a pillar between two: a cloak, then a bell",
                               [("table", -280), ("pillar", 250, -230)],
                               [(-10, HIVE_Y, 14, 1), (470, HIVE_Y, 14, 1), (-280, 150, 14, 0)], seconds=9,
                               share=0.62)),
}

VARIETY_D = {level_id for level_id, _ in DESIGNS.values()}
LEVELS = [lambda level_id=level_id, make=make: make(level_id) for level_id, make in DESIGNS.values()]
