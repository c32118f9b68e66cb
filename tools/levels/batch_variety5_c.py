"""Levels of positions 84-107 that break up the runs of slabs, tables and two shelves. Each dog has
its own shape in one stroke, drawn left to right, the finger hopping from one part to the next
(batch_variety_b's `mixed`), and most levels set beside the shapes met before a part met rarely:

- the **pit**: a dog down in a pit cut between two short rims of raised ground; a lid laid across
  the mouth rests on both rims, where a dome or a bag would sag into the pit or leave them open.
- the **lift** (batch_variety_b's slab on a shuttle going up and down): a bag that rides with it.
- the **spring**: a dog held over a spring falls onto it when the stroke ends and is thrown up, so
  its shelter is a tall, narrow bell standing on the floor.

Besides those, 93 sweeps a shuttle just over two pits' rims, so only lids that lie flat pass under
it; 97 sends the red bee at a dog in the open beside a table; 104 sets batch_variety_d's pillar
beside a slab.

Canvas units (1080 x 1920, origin at the centre, y up); the ground's top is at y = -500.
"""
from batch_variety_b import mixed
from batch_variety_c import pits
from batch_variety_d import pillar_part
from levelkit import GROUND_TOP, arc

DOG_R = 60
HIVE_Y = GROUND_TOP + 65   # a hive standing on the ground
LEGS = GROUND_TOP + 45     # where every part's legs end: the stroke drops onto all its rests at once
LIFT = ((0, 1.0), 1.2)     # a slab on a lift: up and down 120 at 100 a second


def pit(lv, name, x, width=150, depth=150, rim=130, lift=40, health=None):
    """A dog down in a pit cut between two short rims of raised ground: a lid laid across the
    pit's mouth rests on both rims, so the swarm's weight only presses it down."""
    top = GROUND_TOP + depth
    k = name[4:] or "1"
    lv.ledge(f"rim_{k}a", x - width / 2 - rim, x - width / 2, top)
    lv.ledge(f"rim_{k}b", x + width / 2, x + width / 2 + rim, top)
    lv.dog(name, x, GROUND_TOP + DOG_R, health=health)
    half = width / 2 + 80
    return x, [(x - half, top + lift), (x + half, top + lift)]


def swept_pits(lid, idea, xs, hives, sweep, **kw):
    """Pits (batch_variety_c) under a shuttle that sweeps just over the rims, (x, y, speed,
    interval): a lid lying flat on the rims passes under it, anything standing taller is knocked."""
    lv = pits(lid, idea, xs, hives, **kw)
    lv.shuttle("pingTai_1", sweep[0], sweep[1], velocity=(sweep[2], 0), interval=sweep[3])
    return lv


def sprung(lv, name, x, drop=250, half=100, health=None):
    """A dog held `drop` over a spring on the floor: when the stroke ends it falls onto the spring
    and is thrown up, so its shelter is a tall, narrow bell standing on the floor, not a dome."""
    # The level plays its spring's animation on the one named node_spring.
    first = not any(c.get("name") == "node_spring" for c in lv.children)
    lv.spring("node_spring" if first else f"spring_{name[4:]}", x, GROUND_TOP + 45, bounciness=1.0)
    lv.dog(name, x, GROUND_TOP + drop, health=health)
    shoulder = -120
    return x, ([(x - half, LEGS), (x - half, shoulder)] + arc(x, shoulder, half, 110)[1:-1] +
               [(x + half, shoulder), (x + half, LEGS)])


KINDS = {"pit": pit, "pillar": pillar_part, "spring": sprung}


# --- the levels, by position in the order table (position: id, design) --------------------------
DESIGNS = {
    84: (17, lambda i: mixed(i, "a dog down in a pit and one on a slab: a lid, then a bag round the slab",
                             [("pit", -250), ("slab", 250, -230)],
                             [(-480, HIVE_Y, 11, 0), (-20, HIVE_Y, 11, 0), (250, HIVE_Y, 11, 1), (470, HIVE_Y, 11, 1)],
                             kinds=KINDS, seconds=7, hop=80)),
    87: (20, lambda i: mixed(i, "a table and a pit: a cloak over the table, then a lid over the pit",
                             [("table", -250), ("pit", 250)],
                             [(-480, HIVE_Y, 12, 0), (20, HIVE_Y, 12, 1), (470, HIVE_Y, 10, 1)], kinds=KINDS, seconds=7, hop=80)),
    89: (22, lambda i: mixed(i, "a dog dropped on a spring and one on a slab: a tall bell, then a bag",
                             [("spring", -250), ("slab", 250, -230)],
                             [(-470, HIVE_Y, 12, 0), (370, HIVE_Y, 12, 1)], kinds=KINDS, seconds=7, health=9)),
    90: (23, lambda i: mixed(i, "peak: three dogs, three shapes: a cloak over a table, a lid over a pit, a bag round "
                                "a slab", [("table", -370, 180), ("pit", 20), ("slab", 350, -220)],
                             [(-190, HIVE_Y, 12, 0), (190, HIVE_Y, 12, 1), (470, HIVE_Y, 12, 2)], kinds=KINDS, seconds=7,
                             hop=80)),
    92: (25, lambda i: mixed(i, "a table and a dog dropped on a spring: a cloak, then a tall bell for the bounce",
                             [("table", -250), ("spring", 250)],
                             [(-480, HIVE_Y, 11, 0), (40, HIVE_Y, 11, 1)], kinds=KINDS, seconds=7)),
    93: (26, lambda i: swept_pits(i, "two pits under a shuttle sweeping just over the rims: the lids must lie flat",
                                  [-300, 300], [(-480, 12, 0), (0, 12, 1)], (-300, -245, 3.0, 2.0), share=0.5, hop=0, seconds=7)),
    94: (27, lambda i: mixed(i, "a slab and a lift side by side: a bag round each, the second riding up and down",
                             [("slab", -250, -250), ("slab", 250, -250, 240, 175, 155, LIFT)],
                             [(-360, HIVE_Y, 12, 0), (-130, HIVE_Y, 12, 0), (40, HIVE_Y, 12, 1), (470, HIVE_Y, 12, 1)],
                             kinds=KINDS)),
    97: (30, lambda i: mixed(i, "a dog in the open hunted by the red bee, a dog under a table: the dome first, from "
                                "the bee's side, then the cloak", [("ground", -250), ("table", 250)],
                             [(40, HIVE_Y, 12, 1), (470, HIVE_Y, 11, 1)], kinds=KINDS, seconds=7, chaser=(-480, 300, 200, 0))),
    99: (32, lambda i: mixed(i, "a dog dropped on a spring and one on a pillar: two tall bells",
                             [("spring", -250), ("pillar", 250, -240)],
                             [(-470, HIVE_Y, 14, 0), (470, HIVE_Y, 14, 1)], kinds=KINDS, seconds=7)),
    100: (33, lambda i: mixed(i, "peak: three dogs: a cloak over a table, a tall bell over a spring, a bag round "
                                 "a slab",
                              [("table", -370, 170), ("spring", 0), ("slab", 350, -220)],
                              [(-190, HIVE_Y, 10, 0), (170, HIVE_Y, 9, 1), (470, HIVE_Y, 9, 2)], kinds=KINDS, seconds=7, hop=60,
                              health=6)),
    104: (37, lambda i: mixed(i, "a slab and a pillar: a bag round the slab, then a bell down the pillar",
                              [("slab", -250, -230), ("pillar", 250, -240)],
                              [(-370, HIVE_Y, 13, 0), (470, HIVE_Y, 13, 1)], kinds=KINDS, seconds=7, hop=80)),
    105: (38, lambda i: mixed(i, "a table and a lift: a cloak over the table, then a bag that rides with the lift",
                              [("table", -250), ("slab", 250, -250, 240, 175, 155, LIFT)],
                              [(-480, HIVE_Y, 11, 0), (-30, HIVE_Y, 12, 1), (470, HIVE_Y, 12, 1)], kinds=KINDS, seconds=7,
                              hop=80)),
    107: (40, lambda i: mixed(i, "a dog on a lift, the red bee from the right: close the bag before it comes",
                              [("slab", -100, -250, 240, 175, 155, LIFT)],
                              [(-330, HIVE_Y, 16, 0), (130, HIVE_Y, 14, 0)], kinds=KINDS, seconds=7, chaser=(450, 200, 200, 0))),
}

REPLACES = {level_id for level_id, _ in DESIGNS.values()}
LEVELS = [lambda level_id=level_id, make=make: make(level_id) for level_id, make in DESIGNS.values()]
