"""Levels of positions 62-81 whose idea and layout repeated an earlier level's (a slab beside a dog
on the ground, a dog on a pillar in the open or under a table, two tables, a table under a
shuttle, the table with the red bee). Each now sets the dogs where a shape met before needs a
twist of its own:

- **the shared slab** (62): two dogs at the two ends of one wide floating slab, the hives on the
  floor under it; one bag round the whole slab.
- **the hillside** (65): a table standing on a slope over the dog; the cloak's legs come down to
  the slope, the downhill one the longer, with a hive up the hill and one down it.
- **the spring on a slab** (66): the dog is held over a spring standing on a floating slab, and
  thrown up when the stroke ends; the bag round the slab must be tall enough for the bounce.
- **the bunk** (67): two tables one over the other, a dog under each, the lower table the upper
  dog's floor; one tall cloak over the upper table, down to the floor on both sides.
- **the brink and the slab** (68): a dog at a cliff's brink and one on a slab beyond the drop: up
  the face, over the first dog and down behind it, then from the face leg's foot up to a bag round
  the slab.
- **the table at the brink** (73): a dog under a table at the very edge of a ledge; the cloak's
  back leg stands on the ledge, its front leg runs down the face to the floor.
- **the peak 80**: the two together, turned about the middle: a slab on the left, and beyond the
  drop a table at a cliff's brink; a bag, then a cloak whose front leg runs down the face.
- **the sandwich** (the breather 81): a dog on a floating slab with a table just over its head, so
  there is no room for a bag's top between them; the bag goes round slab and table together and
  hangs on the table.

Canvas units (1080 x 1920, origin at the centre, y up); the ground's top is at y = -500.
"""
import math

from batch_129_166 import Slope
from batch_variety5_b import over_brink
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
        pts.append((cx + rx * math.copysign(abs(c) ** (2 / power), c),
                    cy + ry * math.copysign(abs(s) ** (2 / power), s)))
    return pts


def hives(lv, spots, names):
    """Hives at (x, y, bees, dog index)."""
    for k, (hx, hy, bees, dog) in enumerate(spots, 1):
        lv.hive(f"miFengWo_{k}", hx, hy, target=names[dog], bees=bees, interval=0.1)


def mirrored(lv):
    """The level turned about the screen's middle line: every node's x and the hint's (the hint
    then runs right to left)."""
    for child in lv.children:
        child["position"][0] = -child["position"][0]
    lv.hint = [(-x, y) for x, y in lv.hint]
    return lv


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


def brink_and_slab(lid, idea, ledge, slab_at, spots, seconds=8, share=0.6, health=None, face_gap=55, back=130,
                   rx=125, under=90, clear=45, table_w=None):
    """A dog at the brink of a ledge (x0, x1, top), its drop on the right, and a dog on a slab
    floating beyond the drop: up the face, over the first dog and down behind it, then across to a
    bag round the slab. With `table_w` the first dog is under a table, and the first part a cloak
    whose front leg runs down the face."""
    lv = Level(lid, seconds=seconds, idea=idea)
    x0, x1, top = ledge
    lv.ledge("ledge", x0, x1, top)
    x = x1 - DOG_R - 5
    lv.dog("mao_1", x, top + DOG_R, health=health)
    sx, sy = slab_at
    lv.platform("slab", sx, sy, 130, SLAB_H)
    lv.dog("mao_2", sx, sy + SLAB_H / 2 + DOG_R, health=health)
    hives(lv, spots, ["mao_1", "mao_2"])
    if table_w:
        first = table_cloak(lv, x, top, x1, table_w, face_gap)
    else:
        first = over_brink(x, top, 1, face_gap=face_gap, back=back)
    # Every rest of the stroke is the same drop away (the back foot over the ledge, the face leg's
    # foot over the floor, the bag's top over its dog), so it settles onto all three at once: with
    # the feet drawn into what they stand on it tipped about the face leg's foot until the bag met
    # its dog, and the back foot rose off the ledge.
    first[0] = (first[0][0], top + clear)
    first[-1] = (first[-1][0], GROUND_TOP + clear)
    # From the face leg's foot the finger goes straight up to the bag's left side, over the hive at
    # the foot, and goes round from there.
    bag = round_loop(sx - rx, sx + rx, sy - SLAB_H / 2 - under, sy + SLAB_H / 2 + 2 * DOG_R + clear, start=180)
    lv.hint_path(first + bag)
    return fit_ink(lv, share)


def table_at_brink(lid, idea, ledge, spots, table_w=200, face_gap=55, seconds=8, share=0.6, health=None):
    """A dog under a table at the very brink of a ledge (x0, x1, top), the drop on the right: the
    cloak's back leg stands on the ledge, its front leg runs down the face to the floor."""
    lv = Level(lid, seconds=seconds, idea=idea)
    x0, x1, top = ledge
    lv.ledge("ledge", x0, x1, top)
    x = x1 - DOG_R - 5
    lv.dog("mao", x, top + DOG_R, health=health)
    hives(lv, spots, ["mao"])
    lv.hint_path(table_cloak(lv, x, top, x1, table_w, face_gap))
    return fit_ink(lv, share)


def table_cloak(lv, x, top, edge, table_w, face_gap):
    """A table over a dog standing at x on a ledge of height `top` whose brink is at `edge` (the
    drop on the right); returns the cloak over it, its front leg down the face to the floor."""
    ttop = top + 2 * DOG_R + GAP + 40
    lv.platform("table", x, ttop - 20, table_w, 40)
    back = x - table_w / 2 - 35
    face = max(x + table_w / 2 + 35, edge + face_gap)
    return [(back, top), (back, ttop + 30), (back + 40, ttop + 55), (face - 40, ttop + 55), (face, ttop + 30),
            (face, GROUND_TOP)]


def sandwich(lid, idea, x, y, spots, table_w=180, margin=45, under=80, seconds=8, share=0.6, health=None):
    """A dog on a slab floating in the air with a table just over its head: no room for a bag's top
    between them, so the bag goes round slab and table together and hangs on the table."""
    lv = Level(lid, seconds=seconds, idea=idea)
    lv.platform("slab", x, y, 130, SLAB_H)
    lv.dog("mao", x, y + SLAB_H / 2 + DOG_R, health=health)
    bottom = y + SLAB_H / 2 + 2 * DOG_R + GAP
    lv.platform("table", x, bottom + 20, table_w, 40)
    hives(lv, spots, ["mao"])
    half = table_w / 2 + margin
    lv.hint_path(round_loop(x - half, x + half, y - SLAB_H / 2 - under, bottom + 40 + margin, power=4))
    return fit_ink(lv, share)


def bunk(lid, idea, x, spots, table_w=200, seconds=8, share=0.6, health=None, lift=45):
    """Two tables one over the other, a dog under each: the lower table is the upper dog's floor.
    One tall cloak over the upper table, down to the floor on both sides, covers both dogs; its legs
    end `lift` over the floor, so it drops onto them before its top reaches the table."""
    lv = Level(lid, seconds=seconds, idea=idea)
    floor = GROUND_TOP
    names = ["mao_1", "mao_2"]
    for k, name in enumerate(names):
        lv.dog(name, x, floor + DOG_R, health=health)
        under = floor + 2 * DOG_R + GAP
        lv.platform(f"table_{k + 1}", x, under + 20, table_w, 40)
        floor = under + 40
    hives(lv, spots, names)
    h = table_w / 2 + 35
    lv.hint_path([(x - h, GROUND_TOP + lift), (x - h, floor + 30), (x - h + 40, floor + 55), (x + h - 40, floor + 55),
                  (x + h, floor + 30), (x + h, GROUND_TOP + lift)])
    return fit_ink(lv, share)


def shared_slab(lid, idea, x, y, half, dogs_at, spots, margin=45, under=90, clear=50, seconds=8, share=0.6,
                health=None):
    """One wide slab floating in the air, 2 * `half` long, with a dog at each of `dogs_at` (x from
    its middle): one bag round the whole slab holds them both, where a shape drawn round either dog
    overhangs the slab's top and lets the bees up under it."""
    lv = Level(lid, seconds=seconds, idea=idea)
    lv.platform("slab", x, y, 2 * half, SLAB_H)
    names = [f"mao_{k + 1}" for k in range(len(dogs_at))]
    for name, dx in zip(names, dogs_at):
        lv.dog(name, x + dx, y + SLAB_H / 2 + DOG_R, health=health)
    hives(lv, spots, names)
    top = y + SLAB_H / 2 + 2 * DOG_R + clear
    lv.hint_path(round_loop(x - half - margin, x + half + margin, y - SLAB_H / 2 - under, top, power=4))
    return fit_ink(lv, share)


# Position -> (id, design). The other batches leave these ids to this one.
DESIGNS = {
    62: (606, lambda i: shared_slab(i, "two dogs on one wide slab: one bag round the whole slab", 0, -250, 200,
                                    (-150, 150), [(0, HIVE_Y, 12, 1), (-300, HIVE_Y, 12, 0), (300, HIVE_Y, 10, 1)],
                                    margin=65)),
    65: (103, lambda i: hillside_table(i, "a table on a hillside: the cloak's downhill leg is the long one",
                                       Slope(-540, -330, 540, -480, depth=300), 0,
                                       [(-380, -300, 12, 0), (330, -400, 12, 0)])),
    66: (104, lambda i: sprung_slab(i, "a spring on a slab: the dog is thrown up when the stroke ends, so the bag "
                                       "round the slab is tall", 0, -200,
                                    [(-250, HIVE_Y, 12, 0), (250, HIVE_Y, 12, 0)])),
    67: (105, lambda i: bunk(i, "two tables one over the other, a dog under each: one tall cloak over both", 60,
                             [(-300, HIVE_Y, 9, 0), (330, HIVE_Y, 8, 1), (-330, -180, 8, 1)], health=7, seconds=6)),
    68: (106, lambda i: brink_and_slab(i, "a dog at a cliff's brink and one on a slab beyond the drop: over the brink "
                                          "and down its face, then a bag", (-560, -120, -250), (250, -250),
                                       [(30, HIVE_Y, 7, 0), (-470, -250 + HIVE_UP, 7, 0), (430, HIVE_Y, 7, 1)],
                                       health=5, seconds=7)),
    73: (6, lambda i: table_at_brink(i, "a table at a ledge's brink: the cloak's front leg goes down the face",
                                     (-560, 100, -280), [(-300, -280 + HIVE_UP, 8, 0), (300, HIVE_Y, 8, 0)],
                                     health=6, seconds=7)),
    80: (13, lambda i: mirrored(brink_and_slab(i, "peak: a slab, and beyond a drop a table at the cliff's brink: a bag, "
                                                  "then a cloak with its front leg down the face", (-560, -60, -300),
                                               (260, -300), [(80, HIVE_Y, 6, 0), (-470, -300 + HIVE_UP, 6, 0),
                                                             (440, HIVE_Y, 6, 1)], health=4, table_w=200,
                                               seconds=6, rx=115, under=60, share=0.64))),
    81: (14, lambda i: sandwich(i, "breather: a slab under a table, the dog between them: the bag goes round both",
                                -60, -250, [(-200, HIVE_Y, 13, 0), (80, HIVE_Y, 13, 0)], share=0.6, seconds=5,
                                under=35)),
}

REPLACES = {level_id for level_id, _ in DESIGNS.values()}
LEVELS = [lambda level_id=level_id, make=make: make(level_id) for level_id, make in DESIGNS.values()]
