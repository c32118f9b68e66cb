"""Levels of positions 111-166 that replace repeats of the slab and bell designs with the pit: dogs
down in narrow pits cut into raised ground, the hives up on the rims. A pit is too narrow for a
dome round its dog; the stroke that holds lays a flat lid across each pit's mouth, resting on both
rims, so the swarm's weight only presses it down, and the finger hops over the rim (or the hive on
it) between two lids. Met alone on the breather 111 (two pits at the screen's edges), then with
the pits side by side (123), three of them (155) and a hive high over one (162). Each position's
old description is gone from the other batches, so one description serves. docs/levels.md has
the table and the checker's figures.

Canvas units (1080 x 1920, origin at the centre, y up); the ground's top is at y = -500.
"""
import math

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


# --- the levels, by position in the order table --------------------------------------------------
DESIGNS = {
    111: (44, lambda i: pits(i, "breather, the pit alone: two dogs down in pits at the screen's edges, the hives "
                                "between them; a lid across each, the finger hopping over the rims", [-350, 350],
                             [(-150, 12, 0), (150, 12, 1)], share=0.5)),
    123: (56, lambda i: pits(i, "two dogs in two pits side by side, a hive on the rim between them", [10, 330],
                             [(-200, 13, 0), (170, 12, 1)], share=0.62)),
    155: (88, lambda i: pits(i, "three dogs in three pits, the hives on the rims between: three lids in one stroke",
                             [-330, 0, 330], [(-165, 14, 0), (165, 14, 2), (480, 14, 1)], share=0.62, seconds=10,
                             lid_lift=30, hop=25)),
    162: (95, lambda i: pits(i, "two pits far apart, a hive between them and one high over the right pit",
                             [-300, 300], [(0, 10, 1), (-460, 10, 0)], high=[(300, 200, 10, 1)], share=0.62,
                             seconds=9)),
}

MADE_HERE = {level_id for level_id, _ in DESIGNS.values()}
LEVELS = [lambda level_id=level_id, make=make: make(level_id) for level_id, make in DESIGNS.values()]
