"""Levels of positions 71-110 reworked for variety: where neighbours repeated one shape (tables,
two shelves, slabs) a level now asks for two or three shapes in one stroke, each fitted to its own
dog, so no single shape drawn over every dog does:

- **shelf**: a dog under a shelf that juts from the screen's side just over its head; the stroke
  leans from the ground up onto the shelf's free end.
- **table**: a dog under a low table; the stroke cloaks the table, down to the floor both sides.
- **slab**: a dog on a thin slab floating in the air, hives under it; the stroke is a bag drawn all
  the way round slab and dog. On a lift (`lift` = velocity, interval) the slab rides up and down.
- **ground**: a dog in the open; a dome over it.

The parts are drawn left to right in one stroke, the finger hopping from one to the next.

Canvas units (1080 x 1920, origin at the centre, y up); the ground's top is at y = -500.
"""
import math

from batch_rework import loop, cloak, tables
from levelkit import Level, GROUND_TOP, arc

DOG_Y = GROUND_TOP + 60    # a dog standing on the ground
HIVE_Y = GROUND_TOP + 65   # a hive standing on the ground
FOOT = GROUND_TOP + 5      # a stroke's foot, just clear of the ground
LEGS = GROUND_TOP + 45     # where the legs of every part end: the stroke drops onto all its rests at once
SLAB_H = 30


def fit_ink(lv, share):
    """Ink for the hint to spend `share` of it: two stars, and a tight budget."""
    lv.ink = int(math.ceil(len(lv.hint) / share))
    return lv


def shelf(lv, name, side, inset=90, reach=110, gap=14, lean=170, health=None):
    """A shelf from the screen's side (`side` -1 left, +1 right) over a dog; returns the dog's x
    and the lean-to's points, drawn left to right."""
    x = side * (540 - inset)
    top = DOG_Y + 60 + gap + 40
    end = x - side * reach
    wall = side * 560
    lv.platform(f"shelf_{name[4:] or 1}", (end + wall) / 2, top - 20, abs(wall - end), 40)
    lv.dog(name, x, DOG_Y, health=health)
    part = [(end + side * 140, top + 40), (end - side * 10, top + 40), (end - side * lean, LEGS)]
    return x, part if side < 0 else part[::-1]


def table(lv, name, x, width=200, health=None):
    lv.dog(name, x, GROUND_TOP + 70, health=health)
    top = GROUND_TOP + 70 + 60 + 12 + 40
    lv.platform(f"table_{name[4:] or 1}", x, top - 20, width, 40)
    return x, cloak(x, top, width / 2 + 35, floor=LEGS + 40)


def slab(lv, name, x, y, width=130, rx=125, ry=150, lift=None, rise=40, health=None):
    """A floating slab with a dog on it; with `lift` (velocity, interval) the slab is a shuttle
    (240 x 40) going up and down."""
    if lift:
        lv.shuttle(f"lift_{name[4:] or 1}", x, y, velocity=lift[0], interval=lift[1])
        lv.dog(name, x, y + 20 + 60, health=health)
    else:
        lv.platform(f"slab_{name[4:] or 1}", x, y, width, SLAB_H)
        lv.dog(name, x, y + SLAB_H / 2 + 60, health=health)
    return x, loop(x, y + rise, rx, ry)


def ground(lv, name, x, r=150, health=None):
    lv.dog(name, x, DOG_Y, health=health)
    return x, [(x - r, LEGS)] + arc(x, LEGS, r) + [(x + r, LEGS)]


def mixed(lid, idea, parts, hives, seconds=8, share=0.6, hop=160, chaser=None, spikes=(), shuttle=None, health=None):
    """Dogs each with its own shape (`parts`: (kind, args...) left to right), the hives (x, y, bees,
    dog index) on the floor under and between them: one stroke, part after part."""
    lv = Level(lid, seconds=seconds, idea=idea)
    names = ["mao"] if len(parts) == 1 else [f"mao_{i + 1}" for i in range(len(parts))]
    made = {"shelf": shelf, "table": table, "slab": slab, "ground": ground}
    pts = []
    for name, (kind, *args) in zip(names, parts):
        _, part = made[kind](lv, name, *args, health=health)
        if pts:
            # straight up, over whatever stands between, and down to where the next part begins
            over = max(pts[-1][1], part[0][1]) + hop
            pts += [(pts[-1][0], over), (part[0][0], over)]
        pts += part
    for i, (hx, hy, n, d) in enumerate(hives, 1):
        lv.hive(f"miFengWo_{i}", hx, hy, target=names[d], bees=n, interval=0.1)
    for i, (sx, sy) in enumerate(spikes, 1):
        lv.spikes(f"diCi_{i}", sx, sy)
    if chaser:
        lv.chasing_bee("miFeng_1", chaser[0], chaser[1], target=names[chaser[3]], movespeed=chaser[2], lives=8,
                       damage=10)
    if shuttle:
        lv.shuttle("pingTai_1", shuttle[0], shuttle[1], velocity=shuttle[2], interval=shuttle[3])
    lv.hint_path(pts)
    return fit_ink(lv, share)


# --- the levels, by position in the order table (position: id, design) --------------------------
DESIGNS = {
    71: (4, lambda i: tables(i, "breather, the open edges: both side walls are off and the floor is ice; a cloak "
                                "shoved along the ice slides off the screen", [-350, 350],
                             ((-120, HIVE_Y, 14, 0), (120, HIVE_Y, 14, 1)), high=((0, 200, 12, 1),), ice=(-560, 560),
                             off=("wall_left", "wall_right"), share=0.6)),
    75: (8, lambda i: mixed(i, "a shelf and a slab: lean onto the shelf's end, then a bag round the slab",
                            [("shelf", -1), ("slab", 250, -200, 130, 125, 175, None, 60)],
                            [(-60, HIVE_Y, 14, 0), (360, HIVE_Y, 14, 1)])),
    86: (19, lambda i: mixed(i, "a table and a slab: a cloak over the table, then a bag round the slab",
                             [("table", -250), ("slab", 250, -200)],
                             [(-30, HIVE_Y, 14, 0), (360, HIVE_Y, 12, 1)])),
    91: (24, lambda i: mixed(i, "breather: a table and a dog in the open, the hives between them",
                             [("table", -250), ("ground", 250)],
                             [(-40, HIVE_Y, 14, 0), (60, HIVE_Y, 14, 1)], share=0.55)),
    95: (28, lambda i: mixed(i, "a table in the middle, a shelf on the right: a cloak, then lean onto the shelf",
                             [("table", -150), ("shelf", 1)],
                             [(-440, HIVE_Y, 14, 0), (75, HIVE_Y, 14, 1)])),
    96: (29, lambda i: mixed(i, "a slab on a lift: the dog rides up and down over the hives, the bag rides with it",
                             [("slab", 0, -250, 240, 175, 155, ((0, 1.0), 1.2))],
                             [(-230, HIVE_Y, 14, 0), (230, HIVE_Y, 14, 0)])),
    98: (31, lambda i: mixed(i, "a dog in the open between a shelf and a slab: lean-to, dome and bag",
                             [("shelf", -1), ("ground", 80), ("slab", 380, -180)],
                             [(-110, HIVE_Y, 15, 0), (-110, -250, 13, 1), (470, HIVE_Y, 14, 2), (250, 100, 12, 1)],
                             seconds=8)),
    106: (39, lambda i: mixed(i, "a shelf on the left, a lift on the right: lean onto the shelf, a bag round the lift",
                              [("shelf", -1), ("slab", 250, -250, 240, 175, 155, ((0, 1.0), 1.2))],
                              [(-60, HIVE_Y, 19, 0), (450, -300, 19, 1)])),
    110: (43, lambda i: mixed(i, "peak: a table, a slab and a shelf, three dogs, three shapes",
                              [("table", -370, 180), ("slab", 30, -230), ("shelf", 1)],
                              [(-180, HIVE_Y, 14, 0), (30, HIVE_Y, 14, 1)])),
}

VARIETY_B = {level_id for level_id, _ in DESIGNS.values()}
LEVELS = [lambda level_id=level_id, make=make: make(level_id) for level_id, make in DESIGNS.values()]
