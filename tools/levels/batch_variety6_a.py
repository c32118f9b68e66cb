"""Levels of positions 62-81 whose idea and layout repeated an earlier level's (a dog on a pillar in
the open or under a table, two tables, a table under a shuttle, the table with the red bee). Each
now sets the dogs where the shapes met before need a twist of their own:

- **the hillside** (65): a table standing on a slope over the dog; the cloak's legs come down to
  the slope, the downhill one the longer, with a hive up the hill and one down it.
- **the spring on a slab** (66): the dog is held over a spring standing on a floating slab, and
  thrown up when the stroke ends; the bag round the slab must be tall enough for the bounce.

Canvas units (1080 x 1920, origin at the centre, y up); the ground's top is at y = -500.
"""
import math

from batch_129_166 import Slope
from levelkit import Level, GROUND_TOP

DOG_R = 60
HIVE_UP = 65               # a hive's centre over what it stands on
GAP = 12                   # a table's underside over a dog's head
HIVE_Y = GROUND_TOP + HIVE_UP
SLAB_H = 30


def fit_ink(lv, share):
    """Ink for the hint to spend `share` of it: two stars, a tight budget."""
    lv.ink = int(math.ceil(len(lv.hint) / share))
    return lv


def round_loop(x0, x1, y0, y1, start=40, sweep=390, steps=120, power=3):
    """A closed loop round the box x0..x1, y0..y1 with rounded corners (a superellipse), drawn as
    batch_rework's loop is: from the top right, over the top, down the left, under, up the right,
    and on past where it began, so it overlaps itself."""
    cx, cy, rx, ry = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2
    pts = []
    for k in range(steps + 1):
        a = math.radians(start + sweep * k / steps)
        c, s = math.cos(a), math.sin(a)
        pts.append((cx + rx * math.copysign(abs(c) ** (2 / power), c), cy + ry * math.copysign(abs(s) ** (2 / power), s)))
    return pts


def hives(lv, spots, names):
    """Hives at (x, y, bees, dog index)."""
    for k, (hx, hy, bees, dog) in enumerate(spots, 1):
        lv.hive(f"miFengWo_{k}", hx, hy, target=names[dog], bees=bees, interval=0.1)


# --- designs -----------------------------------------------------------------------------------
def hillside_table(lid, idea, slope, x, spots, table_w=200, seconds=8, share=0.6, health=None):
    """A dog under a table standing on a slope: the cloak's downhill leg is the longer one."""
    lv = Level(lid, seconds=seconds, idea=idea)
    slope.build(lv)
    foot = slope.at(x)
    lv.dog("mao", x, foot + DOG_R, health=health)
    ttop = foot + 2 * DOG_R + GAP + 40
    lv.platform("table", x, ttop - 20, table_w, 40)
    hives(lv, spots, ["mao"])
    h = table_w / 2 + 35
    lv.hint_path([(x - h, slope.at(x - h)), (x - h, ttop + 30), (x - h + 40, ttop + 55),
                  (x + h - 40, ttop + 55), (x + h, ttop + 30), (x + h, slope.at(x + h))])
    return fit_ink(lv, share)


def sprung_slab(lid, idea, x, y, spots, drop=250, seconds=8, share=0.6, health=None, rx=130, under=90, over=390):
    """A dog held over a spring that stands on a floating slab: when the stroke ends it falls onto
    the spring and is thrown up, so the bag round the slab must be tall."""
    lv = Level(lid, seconds=seconds, idea=idea)
    lv.platform("slab", x, y, 160, SLAB_H)
    lv.spring("node_spring", x, y + SLAB_H / 2 + 45, bounciness=1.0)
    lv.dog("mao", x, y + drop, health=health)
    hives(lv, spots, ["mao"])
    lv.hint_path(round_loop(x - rx, x + rx, y - SLAB_H / 2 - under, y + over))
    return fit_ink(lv, share)


# Position -> (id, design). The other batches leave these ids to this one.
DESIGNS = {
    65: (103, lambda i: hillside_table(i, "a table on a hillside: the cloak's downhill leg is the long one",
                                       Slope(-540, -330, 540, -480, depth=300), 0,
                                       [(-380, -300, 12, 0), (330, -400, 12, 0)])),
    66: (104, lambda i: sprung_slab(i, "a spring on a slab: the dog is thrown up when the stroke ends, so the bag "
                                       "round the slab is tall", 0, -200, [(-250, HIVE_Y, 12, 0), (250, HIVE_Y, 12, 0)])),
}

REPLACES = {level_id for level_id, _ in DESIGNS.values()}
LEVELS = [lambda level_id=level_id, make=make: make(level_id) for level_id, make in DESIGNS.values()]
