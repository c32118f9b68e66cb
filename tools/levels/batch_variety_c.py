"""Levels of positions 111-166 that replace repeats of the slab and bell designs with the pit: dogs
down in narrow pits cut into raised ground, the hives up on the rims. A pit is too narrow for a
dome round its dog; the stroke that holds lays a flat lid across each pit's mouth, resting on both
rims, so the swarm's weight only presses it down, and the finger hops over the rim (or the hive on
it) between two lids. Met alone on the breather 111 (two pits at the screen's edges), then with
the pits side by side (123), a dog on a pillar beside a pit (146, a lid and a bell), three pits
(155) and a hive high over one (162). Each position's
old description is gone from the other batches, so one description serves. docs/levels.md has
the table and the checker's figures.

Canvas units (1080 x 1920, origin at the centre, y up); the ground's top is at y = -500.
"""
import math

from batch_129_166 import bell, pillar
from levelkit import Level, GROUND_TOP

DOG_R = 60
HIVE_UP = 65               # a hive's centre over what it stands on
EDGE = 560                 # the screen's side, where the shared walls stand


def fit_ink(lv, share):
    """Ink for the hint to spend `share` of it: two stars, and little ink for anything else."""
    lv.ink = int(math.ceil(len(lv.hint) / share))
    return lv


def pits(lid, idea, xs, hives, width=150, depth=150, lid_reach=80, lid_lift=40, share=0.5, seconds=8, hop=40, high=()):
    """Dogs down in pits cut into raised ground, the hives on the rims (x, bees, dog): a lid laid
    across each pit rests on both rims, and the swarm's weight only presses it down; between two
    pits the finger hops `hop` over the rim. `high` hives are (x, y, bees, dog), hung in the air.
    The lid is drawn `lid_lift` over the rims, so a hand 30 low still draws it above them."""
    lv = Level(lid, seconds=seconds, idea=idea)
    rim = GROUND_TOP + depth
    edges = [-EDGE] + [e for x in sorted(xs) for e in (x - width / 2, x + width / 2)] + [EDGE]
    for k in range(0, len(edges), 2):
        lv.ledge(f"rim_{k // 2 + 1}", edges[k], edges[k + 1], rim)
    names = ["mao"] if len(xs) == 1 else [f"mao_{k + 1}" for k in range(len(xs))]
    pts = []
    for name, x in zip(names, sorted(xs)):
        lv.dog(name, x, GROUND_TOP + DOG_R)
        half = width / 2 + lid_reach
        if pts:
            pts.append(((pts[-1][0] + x - half) / 2, rim + lid_lift + hop))
        pts += [(x - half, rim + lid_lift), (x + half, rim + lid_lift)]
    for k, (hx, n, dog) in enumerate(hives, 1):
        lv.hive(f"miFengWo_{k}", hx, rim + HIVE_UP, target=names[dog], bees=n, interval=0.1)
    for k, (hx, hy, n, dog) in enumerate(high, len(hives) + 1):
        lv.hive(f"miFengWo_{k}", hx, hy, target=names[dog], bees=n, interval=0.1)
    lv.hint_path(pts)
    return fit_ink(lv, share)


def pit_and_pillar(lid, idea, pit_x, pillar_x, pillar_top, hives, width=150, depth=150, share=0.62, seconds=9,
                   lid_lift=40, hop=60):
    """A dog down in a pit and one up on a pillar standing in the open floor beside the raised
    ground: a lid for the pit, then a bell whose legs run down the pillar's sides to the floor, the
    bees coming up the pillar from below; hives are (x, y, bees, dog)."""
    lv = Level(lid, seconds=seconds, idea=idea)
    rim = GROUND_TOP + depth
    left = pit_x < pillar_x
    inner = pillar_x - 200 if left else pillar_x + 200    # where the raised ground ends
    lo, hi = (-EDGE, inner) if left else (inner, EDGE)
    lv.ledge("rim_1", lo, pit_x - width / 2, rim)
    lv.ledge("rim_2", pit_x + width / 2, hi, rim)
    pillar(lv, "pillar", pillar_x, pillar_top)
    names = ["mao_1", "mao_2"] if left else ["mao_2", "mao_1"]
    lv.dog(names[0], pit_x, GROUND_TOP + DOG_R)
    lv.dog(names[1], pillar_x, pillar_top + DOG_R)
    for k, (hx, hy, n, dog) in enumerate(hives, 1):
        lv.hive(f"miFengWo_{k}", hx, hy, target=["mao_1", "mao_2"][dog], bees=n, interval=0.1)
    half = width / 2 + 80
    cover = [(pit_x - half, rim + lid_lift), (pit_x + half, rim + lid_lift)]
    hug = bell(pillar_x, pillar_top)
    if left:
        pts = cover + [((cover[-1][0] + hug[0][0]) / 2, rim + lid_lift + hop)] + hug
    else:
        pts = hug + [((hug[-1][0] + cover[0][0]) / 2, rim + lid_lift + hop)] + cover
    lv.hint_path(pts)
    return fit_ink(lv, share)


# --- the levels, by position in the order table --------------------------------------------------
DESIGNS = {
    111: (44, lambda i: pits(i, "breather, the pit alone: two dogs down in pits at the screen's edges, the hives "
                                "between them; a lid across each, the finger hopping over the rims", [-350, 350],
                             [(-150, 12, 0), (150, 12, 1)], share=0.5)),
    123: (56, lambda i: pits(i, "two dogs in two pits side by side, a hive on the rim between them", [10, 330],
                             [(-200, 13, 0), (170, 12, 1)], share=0.62)),
    146: (79, lambda i: pit_and_pillar(i, "a dog down in a pit and one up on a pillar in the open: a lid, then a bell "
                                          "down the pillar's sides", -330, 250, -250,
                                       [(-470, -285, 15, 0), (470, -440, 15, 1)])),
    155: (88, lambda i: pits(i, "three dogs in three pits, the hives on the rims between: three lids in one stroke",
                             [-330, 0, 330], [(-165, 14, 0), (165, 14, 2), (480, 14, 1)], share=0.62, seconds=10,
                             lid_lift=30, hop=25)),
    162: (95, lambda i: pits(i, "two pits far apart, a hive between them and one high over the right pit",
                             [-300, 300], [(0, 10, 1), (-460, 10, 0)], high=[(300, 200, 10, 1)], share=0.62,
                             seconds=9)),
}

MADE_HERE = {level_id for level_id, _ in DESIGNS.values()}
LEVELS = [lambda level_id=level_id, make=make: make(level_id) for level_id, make in DESIGNS.values()]
