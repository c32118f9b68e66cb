"""Levels of positions 69-83 reworked for variety: where neighbours all asked for a cloak over a
table or a bag round a floating slab, each level now stands its dogs where a dome cannot:

- **the brink**: a dog at the very edge of raised ground, a hive at the foot of the drop, so a
  dome's outer foot hangs in the air and the bees come up under it; the stroke climbs the drop's
  face from the floor below, over the dog, and comes down on the raised ground behind it.
- **the staircase**: dogs on the brinks of steps, one stroke stepping down over each.
- **two cliffs and a mesa**: two dogs at two brinks, facing each other over a valley that holds
  the hives (the hop between them is a lid that shuts the swarm in) or back to back on a mesa.
- **the pillar beside a cliff**: the stroke leans on the cliff's brink and comes down the
  pillar's far side, so the bees rising along the pillar find no way in.
- **the spring under spikes** (the design of batch_091_128): the dog is thrown up at a row of
  spikes when the stroke ends, the hives close beside it; a tall narrow bell catches it.
- **pits of hives**: the hives stand down in pits, the dogs on the rims between; a lid over each
  pit shuts its swarm in, and a dome on a rim hangs its feet over the pits' mouths.

Canvas units (1080 x 1920, origin at the centre, y up); the ground's top is at y = -500.
"""
import math

from batch_091_128 import spring_ceiling
from batch_129_166 import pillar
from levelkit import Level, GROUND_TOP, arc

DOG_R = 60
HIVE_UP = 65               # a hive's centre over what it stands on
EDGE = 560                 # the screen's side, where the shared walls stand
BELOW = GROUND_TOP - 30    # legs drawn into the ground, so a hand a little high still reaches it
SINK = 30                  # a foot drawn this far into what it stands on


def fit_ink(lv, share):
    """Ink for the hint to spend `share` of it: two stars, and little ink for anything else."""
    lv.ink = int(math.ceil(len(lv.hint) / share))
    return lv


def names_for(count):
    return ["mao"] if count == 1 else [f"mao_{i + 1}" for i in range(count)]


def hives_at(lv, names, hives):
    """Hives (x, y, bees, dog index)."""
    for i, (hx, hy, n, d) in enumerate(hives, 1):
        lv.hive(f"miFengWo_{i}", hx, hy, target=names[d], bees=n, interval=0.1)


def over_brink(x, top, side, floor=GROUND_TOP, face_gap=40, back=150):
    """A dog at x on raised ground whose edge (`side` +1 right, -1 left) is just past the dog: from
    the floor by the drop's face, up the face, over the dog, down onto the raised ground behind it;
    the points always run left to right."""
    edge = x + side * DOG_R
    face = edge + side * face_gap
    crown = top + 2 * DOG_R + 45
    pts = [(face, floor - SINK), (face, top + 40)]
    pts += arc(x, top + 40, abs(face - x), crown - top - 40, 0 if side > 0 else 180, 90, 16)[1:]
    pts += arc(x, top + 40, back, crown - top - 40, 90, 180 if side > 0 else 0, 16)[1:]
    pts.append((x - side * back, top - SINK))
    return pts if side < 0 else pts[::-1]


def brink(lid, idea, ledge, side, hives, seconds=8, share=0.6, face_gap=40, back=150, chaser=None):
    """One dog at the brink of a ledge (x0, x1, top), its drop on `side`; `chaser` (x, y, speed) a
    red bee hunting it from the start."""
    lv = Level(lid, seconds=seconds, idea=idea)
    x0, x1, top = ledge
    lv.ledge("ledge", x0, x1, top)
    x = (x1 - DOG_R - 5) if side > 0 else (x0 + DOG_R + 5)
    lv.dog("mao", x, top + DOG_R)
    hives_at(lv, ["mao"], hives)
    if chaser:
        lv.chasing_bee("miFeng_1", chaser[0], chaser[1], movespeed=chaser[2], lives=8, damage=10)
    lv.hint_path(over_brink(x, top, side, face_gap=face_gap, back=back))
    return fit_ink(lv, share)


def brinks(lid, idea, ledges, dogs, hives, seconds=8, share=0.6, face_gap=55, back=130, hop=100, health=None):
    """Dogs at the brinks of raised ground (`ledges` (x0, x1, top); `dogs` (ledge index, side of
    its drop)): one stroke over every brink, left to right, the finger hopping high between two."""
    lv = Level(lid, seconds=seconds, idea=idea)
    for k, (x0, x1, top) in enumerate(ledges, 1):
        lv.ledge(f"ledge_{k}", x0, x1, top)
    spots = []
    for k, side in dogs:
        x0, x1, top = ledges[k]
        spots.append(((x1 - DOG_R - 5) if side > 0 else (x0 + DOG_R + 5), top, side))
    spots.sort()
    names = names_for(len(spots))
    pts = []
    for name, (x, top, side) in zip(names, spots):
        lv.dog(name, x, top + DOG_R, health=health)
        part = over_brink(x, top, side, face_gap=face_gap, back=back)
        if pts:
            # straight up, over whatever stands between, and down to where the next part begins
            over = max(pts[-1][1], part[0][1]) + hop
            pts += [(pts[-1][0], over), (part[0][0], over)]
        pts += part
    hives_at(lv, names, hives)
    lv.hint_path(pts)
    return fit_ink(lv, share)


def pillar_by_cliff(lid, idea, cliff, pillar_x, pillar_top, hives, width=150, seconds=8, share=0.6, gap=36,
                    health=None):
    """A dog on a pillar standing beside a cliff (x0, x1, top) taller than it: the stroke leans on the
    cliff's brink, runs over the dog and down the pillar's far side to the floor."""
    lv = Level(lid, seconds=seconds, idea=idea)
    x0, x1, top = cliff
    lv.ledge("cliff", x0, x1, top)
    pillar(lv, "pillar", pillar_x, pillar_top, width)
    lv.dog("mao", pillar_x, pillar_top + DOG_R, health=health)
    hives_at(lv, ["mao"], hives)
    crown = max(top + 40, pillar_top + 2 * DOG_R + 45)
    far = pillar_x + width / 2 + gap
    pts = [(x1 - 60, top + 30), (x1 + 20, crown), (far - 20, crown), (far, crown - 20), (far, GROUND_TOP + 6)]
    lv.hint_path(pts)
    return fit_ink(lv, share)


def hive_pits(lid, idea, rim, pits_at, dogs, hives, width=120, seconds=8, share=0.6, lift=45, reach=30, hop=60,
              health=None):
    """Raised ground (its top at `rim`) with pits cut down to the floor, a hive down in each (x, bees,
    dog), the dogs on the rims between: a lid laid over each pit shuts its swarm in, and between two
    lids the finger hops over the dog on the rim."""
    lv = Level(lid, seconds=seconds, idea=idea)
    edges = [-EDGE] + [e for x in sorted(pits_at) for e in (x - width / 2, x + width / 2)] + [EDGE]
    for k in range(0, len(edges), 2):
        lv.ledge(f"rim_{k // 2 + 1}", edges[k], edges[k + 1], rim)
    names = names_for(len(dogs))
    for name, x in zip(names, dogs):
        lv.dog(name, x, rim + DOG_R, health=health)
    for k, (hx, n, d) in enumerate(hives, 1):
        lv.hive(f"miFengWo_{k}", hx, GROUND_TOP + HIVE_UP, target=names[d], bees=n, interval=0.1)
    pts = []
    for x in sorted(pits_at):
        half = width / 2 + reach
        if pts:
            over = rim + 2 * DOG_R + hop
            pts += [(pts[-1][0], over), (x - half, over)]
        pts += [(x - half, rim + lift), (x + half, rim + lift)]
    lv.hint_path(pts)
    return fit_ink(lv, share)


def staircase(lid, idea, steps, ground, hives, seconds=8, share=0.6, back=110, face_gap=40, r=110, health=None,
              hop=100):
    """Steps (x0, x1, top) from left to right, each with a dog at the brink of its drop to the
    next step down (on the right), and a last dog on the floor at `ground`: one stroke over every
    brink, stepping down, and a dome over the last dog."""
    lv = Level(lid, seconds=seconds, idea=idea)
    names = names_for(len(steps) + 1)
    pts = []
    for k, (name, (x0, x1, top)) in enumerate(zip(names, steps)):
        lv.ledge(f"step_{k + 1}", x0, x1, top)
        x = x1 - DOG_R - 5
        lv.dog(name, x, top + DOG_R, health=health)
        floor = steps[k + 1][2] if k + 1 < len(steps) else GROUND_TOP
        part = over_brink(x, top, 1, floor=floor, face_gap=face_gap, back=back)
        if pts:
            over = max(pts[-1][1], part[0][1]) + hop
            pts += [(pts[-1][0], over), (part[0][0], over)]
        pts += part
    lv.dog(names[-1], ground, GROUND_TOP + DOG_R, health=health)
    pts += [(pts[-1][0], GROUND_TOP + hop), (ground - r, GROUND_TOP + hop)]
    pts += [(ground - r, BELOW)] + arc(ground, GROUND_TOP + 10, r, 2 * DOG_R + 50, 180, 0, 32) + [(ground + r, BELOW)]
    hives_at(lv, names, hives)
    lv.hint_path(pts)
    return fit_ink(lv, share)


# --- the levels, by position in the order table (position: id, design) --------------------------
DESIGNS = {
    69: (2, lambda i: brinks(i, "two cliffs face each other, a dog at each brink, the hives down in the narrow "
                               "valley: over each dog, down each face, and a lid across the valley shuts the swarm in",
                             [(-560, -160, -230), (160, 560, -230)], [(0, 1), (1, -1)],
                             [(-40, GROUND_TOP + HIVE_UP, 12, 0), (40, GROUND_TOP + HIVE_UP, 12, 1)], hop=200)),
    70: (3, lambda i: brinks(i, "peak: two dogs at the outer brinks of a mesa split by a pit of hives, a hive at "
                               "each foot: up each face, over each dog, and a lid on the pit between",
                             [(-350, -75, -280), (75, 350, -280)], [(0, -1), (1, 1)],
                             [(0, GROUND_TOP + HIVE_UP, 12, 0), (-470, GROUND_TOP + HIVE_UP, 10, 0),
                              (470, GROUND_TOP + HIVE_UP, 10, 1)], hop=70)),
    72: (5, lambda i: spring_ceiling(i, "the spring under spikes: it throws the dog up when the stroke ends; the stroke "
                                        "must shelter it and keep it off the spikes", x=100,
                                     hives=((-180, 14), (180, 14)), spikes_y=-180, r=130)),
    77: (10, lambda i: brink(i, "the brink: the dog at the edge of a high ledge, a hive behind it, one at the foot of "
                                "the drop and the red bee below: up the face, over the dog, down behind it",
                             (-560, -60, -250), 1, [(120, GROUND_TOP + HIVE_UP, 14, 0), (-420, -250 + HIVE_UP, 12, 0)],
                             chaser=(60, -420, 220), face_gap=60)),
    78: (11, lambda i: hive_pits(i, "the hives down in three pits, two dogs on the rims between them: a lid on each "
                                    "pit shuts its swarm in, the finger hopping over the dogs", -300, (-400, 0, 400),
                                 (-200, 200), [(-400, 13, 0), (0, 13, 1), (400, 13, 1)], width=150, reach=25)),
    79: (12, lambda i: pillar_by_cliff(i, "a dog on a pillar beside a cliff: lean the stroke on the cliff's brink, "
                                          "over the dog and down the pillar's far side", (-560, -120, -220), 40, -300,
                                       [(-330, -220 + HIVE_UP, 13, 0), (220, GROUND_TOP + HIVE_UP, 13, 0)])),
    82: (15, lambda i: brinks(i, "a mesa, a dog at each of its brinks, a hive on top between them and one at each foot",
                              [(-330, 330, -280)], [(0, -1), (0, 1)],
                              [(0, -280 + HIVE_UP, 8, 0), (-460, GROUND_TOP + HIVE_UP, 7, 0),
                               (460, GROUND_TOP + HIVE_UP, 7, 1)], health=6, hop=180)),
    83: (16, lambda i: staircase(i, "a staircase: two dogs on the brinks of two steps, one on the floor below, a hive "
                                    "at each foot", [(-560, -260, -150), (-260, 120, -330)], 410,
                                 [(-140, -330 + HIVE_UP, 6, 0), (240, GROUND_TOP + HIVE_UP, 6, 1),
                                  (410, 150, 6, 2), (-470, -150 + HIVE_UP, 6, 0)], health=4, face_gap=55)),
}

REPLACES = {level_id for level_id, _ in DESIGNS.values()}
LEVELS = [lambda level_id=level_id, make=make: make(level_id) for level_id, make in DESIGNS.values()]
