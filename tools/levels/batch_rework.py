"""Levels that replace repeats of the table, shelf and bell designs (their positions are listed in
REWORKED, and the other batches leave those ids to this one), with three new ideas:

- **The slab** (a "bag"): a dog on a thin slab floating in the air, the hives on the floor under it.
  A dome on the slab hangs over its edges and the bees come up under it; the stroke that holds is a
  loop drawn all the way round slab and dog, hanging from the slab like a bag.
- **The helper** (the follower): it walks to the finger while it is held and stays where the stroke
  ended, shoving bees and strokes on its way; a stroke it leans on cannot be shoved.
- **The open edge**: the level switches off the shared wall just off one side of the screen, so a
  stroke that slides on the ice to that edge leaves the screen instead of stopping there.

Canvas units (1080 x 1920, origin at the centre, y up); the ground's top is at y = -500.
"""
import math

from levelkit import Level, GROUND_TOP, arc

DOG_Y = GROUND_TOP + 60    # a dog standing on the ground
HIVE_Y = GROUND_TOP + 65   # a hive standing on the ground
FOOT = GROUND_TOP + 5      # a stroke's foot, just clear of the ground
BELOW = GROUND_TOP - 30    # legs drawn into the ground, so a hand a little high still reaches it
SLAB_H = 30


def fit_ink(lv, share=0.62):
    """Ink for the hint to spend `share` of it: two stars, and a tight budget."""
    lv.ink = int(math.ceil(len(lv.hint) / share))
    return lv


def loop(cx, cy, rx, ry, start=40, sweep=385, steps=96):
    """A closed loop (it overlaps itself by `sweep` - 360 degrees): from the top right over the top,
    down the left side, under, up the right side, ending top right so the stroke can go on right."""
    return [(cx + rx * math.cos(math.radians(start + sweep * k / steps)),
             cy + ry * math.sin(math.radians(start + sweep * k / steps))) for k in range(steps + 1)]


ICE_H = 10


def add_ice(lv, x0, x1, floor):
    """A slippery strip lying on the floor between x0 and x1, pale blue so it reads as ice."""
    lv.block("ice", (x0 + x1) / 2, floor + ICE_H / 2, x1 - x0, ICE_H, friction=0.02, picture="Img/level/platform")
    lv.children[-1]["components"][0]["color"] = "#BDE6FF"


def names_for(count):
    return ["mao"] if count == 1 else [f"mao_{i + 1}" for i in range(count)]


def slabs(lid, idea, spots, hives, seconds=8, share=0.62, width=130, rx=125, ry=150, ground_dogs=(),
          chaser=None, shuttle=None, spikes=(), springs=(), health=None, follower=None, hop=60):
    """Dogs on slabs floating at (x, y) (and on the ground at `ground_dogs` x), the hives (x, y,
    bees, dog) under and around them: a bag round each slab, a dome over each dog on the ground,
    all in one stroke, left to right."""
    lv = Level(lid, seconds=seconds, idea=idea)
    dogs = sorted([(x, y, "slab") for x, y in spots] + [(x, None, "ground") for x in ground_dogs])
    names = names_for(len(dogs))
    pts = []
    for name, (x, y, kind) in zip(names, dogs):
        if pts:
            pts.append(((pts[-1][0] + x) / 2, max(pts[-1][1], (y if y is not None else GROUND_TOP) + 40) + hop))
        if kind == "slab":
            lv.platform(f"slab_{len(pts)}", x, y, width, SLAB_H)
            lv.dog(name, x, y + SLAB_H / 2 + 60, health=health)
            pts += loop(x, y + 40, rx, ry)
        else:
            lv.dog(name, x, DOG_Y, health=health)
            pts += [(x - 150, GROUND_TOP - 60)] + arc(x, FOOT + 30, 150) + [(x + 150, GROUND_TOP - 60)]
    for i, (hx, hy, n, d) in enumerate(hives, 1):
        lv.hive(f"miFengWo_{i}", hx, hy, target=names[d], bees=n, interval=0.1)
    for i, (sx, sy) in enumerate(spikes, 1):
        lv.spikes(f"diCi_{i}", sx, sy)
    for i, (sx, sy) in enumerate(springs, 1):
        lv.spring("node_spring" if i == 1 else f"spring_{i}", sx, sy)
    if chaser:
        lv.chasing_bee("miFeng_1", chaser[0], chaser[1], target=names[chaser[3]], movespeed=chaser[2], lives=8,
                       damage=10)
    if shuttle:
        lv.shuttle("pingTai_1", shuttle[0], shuttle[1], velocity=shuttle[2], interval=shuttle[3])
    if follower:
        lv.follower("genSui", *follower)
    lv.hint_path(pts)
    return fit_ink(lv, share)



def helper_prop(lid, idea, post=(-100, -330), dog=20, hives=((-330, 16), (260, 16)), helper=(330, -250),
                end=(150, -460), seconds=8, share=0.62, chaser=None, high=None, health=None, second=None):
    """A dog beside a post, the helper waiting on the right: the stroke runs from the post's top over
    the dog and ends low on the far side, where the helper walks to and stays, so the end rests on
    something no swarm can shove. A stroke that ends elsewhere is shoved by the helper on its way."""
    lv = Level(lid, seconds=seconds, idea=idea)
    lv.wall("post", post[0], (GROUND_TOP - 10 + post[1]) / 2, 40, post[1] - GROUND_TOP + 10)
    names = ["mao"] if second is None else ["mao_1", "mao_2"]
    lv.dog(names[-1], dog, DOG_Y, health=health)
    start = []
    if second is not None:  # a second dog left of the post: a dome for it, then up onto the post
        lv.dog(names[0], second, DOG_Y, health=health)
        r = min(140, (post[0] - 20 - second) - 25)
        start = ([(second - r, GROUND_TOP - 60)] + arc(second, FOOT + 30, r) +
                 [(second + r, GROUND_TOP + 15), (post[0] - 40, GROUND_TOP + 15), (post[0] - 40, post[1] - 10)])
    for i, (hx, n) in enumerate(hives, 1):
        lv.hive(f"miFengWo_{i}", hx, HIVE_Y, target=names[0] if hx < post[0] else names[-1], bees=n, interval=0.1)
    if high:  # over the dog left of the post when there is one
        lv.hive(f"miFengWo_{len(hives) + 1}", high[0], high[1], target=names[0], bees=high[2], interval=0.1)
    if chaser:  # it hunts the dog beside the post
        lv.chasing_bee("miFeng_1", chaser[0], chaser[1], target=names[-1], movespeed=chaser[2], lives=8, damage=10)
    lv.follower("genSui", *helper)
    cx = (post[0] + end[0]) / 2
    lv.hint_path(start + [(post[0] - 10, post[1] + 25)] + arc(cx, post[1] - 60, (end[0] - post[0]) / 2, 140, 160, 0)[1:] +
                 [end])
    return fit_ink(lv, share)


def open_edge(lid, idea, dogs=(400,), hives=((-250, 16),), off=("wall_right",), ice=(60, 560), r=130, share=0.62,
              seconds=8, high=None, chaser=None, table=None):
    """Dogs on ice near a side whose shared wall is switched off: a stroke the swarm shoves along the
    ice is not stopped at the screen's edge but slides off it; a dome braced on its own feet holds."""
    lv = Level(lid, seconds=seconds, idea=idea)
    add_ice(lv, ice[0], ice[1], GROUND_TOP)
    names = names_for(len(dogs))
    pts = []
    for name, x in zip(names, dogs):
        lv.dog(name, x, GROUND_TOP + 70)
        if table:
            lv.platform(f"table_{len(pts)}", x, GROUND_TOP + 10 + 120 + 12 + 20, table, 40)
        if pts:
            pts.append(((pts[-1][0] + x) / 2, GROUND_TOP + 60))
        pts += [(x - r, GROUND_TOP - 20)] + arc(x, GROUND_TOP + 15, r) + [(x + r, GROUND_TOP - 20)]
    for i, (hx, n) in enumerate(hives, 1):
        lv.hive(f"miFengWo_{i}", hx, HIVE_Y, target=names[0 if hx < dogs[0] else -1], bees=n, interval=0.1)
    if high:
        lv.hive(f"miFengWo_{len(hives) + 1}", high[0], high[1], target=names[high[3]], bees=high[2], interval=0.1)
    if chaser:
        lv.chasing_bee("miFeng_1", chaser[0], chaser[1], target=names[chaser[3]], movespeed=chaser[2], lives=8,
                       damage=10)
    for side in off:
        lv.switch_off(side)
    lv.hint_path(pts)
    return fit_ink(lv, share)


def cloak(x, top, half, floor=GROUND_TOP):
    """Over a table: down to the floor on both sides of it (the dog below), over its top."""
    below = floor - 40
    return [(x - half, below), (x - half, top + 30), (x - half + 40, top + 55), (x + half - 40, top + 55),
            (x + half, top + 30), (x + half, below)]


def tables(lid, idea, dogs, hives, width=200, seconds=8, share=0.55, floor=GROUND_TOP, helper=None, chaser=None,
           off=(), ice=None, high=(), health=None):
    """Dogs under low tables (no room for a dome: the stroke cloaks each table, down to the floor on
    both sides), joined by a rail just over the floor; with `ice` the floor between two x is a
    slippery strip, and `off` names the shared walls switched off."""
    lv = Level(lid, seconds=seconds, idea=idea)
    if ice:
        add_ice(lv, ice[0], ice[1], floor)
        floor += ICE_H
    names = names_for(len(dogs))
    pts = []
    for name, x in zip(names, dogs):
        lv.dog(name, x, floor + 70, health=health)
        top = floor + 70 + 60 + 12 + 40
        lv.platform(f"table_{len(pts)}", x, top - 20, width, 40)
        part = cloak(x, top, width / 2 + 35, floor)
        if pts:
            pts += [(pts[-1][0] + 30, floor + 40), (part[0][0] - 30, floor + 40)]
        pts += part
    for i, (hx, hy, n, d) in enumerate(hives + tuple(high), 1):
        lv.hive(f"miFengWo_{i}", hx, hy, target=names[d], bees=n, interval=0.1)
    if chaser:
        lv.chasing_bee("miFeng_1", chaser[0], chaser[1], target=names[chaser[3]], movespeed=chaser[2], lives=8,
                       damage=10)
    if helper:
        lv.follower("genSui", *helper)
    for side in off:
        lv.switch_off(side)
    lv.hint_path(pts)
    return fit_ink(lv, share)

# --- the levels, by position in the order table ------------------------------------------------
# Each replaces a level whose idea and layout repeated its neighbours' (a shelf, a spring under
# spikes, the chasing bee from one side) and whose family figure stood above the curve.
DESIGNS = {
    53: (608, lambda i: slabs(i, "the slab alone: a dog on a slab floating in the air, the hives on the floor under "
                                 "it; a dome on the slab is entered from below, so draw the bag all the way round",
                              [(100, -250)], [(-20, HIVE_Y, 14, 0), (220, HIVE_Y, 14, 0)])),
    57: (802, lambda i: slabs(i, "a slab on the right, a dog on the ground on the left: a bag and a dome",
                              [(230, -300)], [(340, HIVE_Y, 12, 0), (10, HIVE_Y, 12, 1)], ground_dogs=(-230,),
                              share=0.55)),
    62: (606, lambda i: slabs(i, "a slab and a dog on the ground between two spike strips",
                              [(-230, -250)], [(-340, HIVE_Y, 13, 0), (-100, HIVE_Y, 13, 0), (450, HIVE_Y, 12, 1)],
                              ground_dogs=(250,), spikes=[(100, GROUND_TOP + 20), (400, GROUND_TOP + 20)])),
    63: (101, lambda i: slabs(i, "two slabs, a hive under one, one between them and one high",
                              [(-250, -250), (250, -250)], [(-360, HIVE_Y, 13, 0), (0, HIVE_Y, 13, 1), (0, 250, 12, 0)])),
    74: (7, lambda i: slabs(i, "a slab hung high over its two hives, a dog on the ground with a hive beside it",
                            [(-200, -120)], [(-320, HIVE_Y, 14, 0), (-80, HIVE_Y, 14, 0), (400, HIVE_Y, 11, 1)],
                            ground_dogs=(220,))),
    76: (9, lambda i: tables(i, "three dogs under tables on the ice, both edges open, hives hanging between",
                             [-380, 0, 380],
                             ((-190, -250, 14, 0), (190, -250, 14, 2), (0, 200, 14, 1), (-190, HIVE_Y, 10, 1)),
                             width=180, ice=(-560, 560), off=("wall_left", "wall_right"), share=0.52, seconds=9)),
    78: (11, lambda i: slabs(i, "two slabs apart, the red bee dropping from the sky between them",
                             [(-280, -200), (280, -200)], [(-280, HIVE_Y, 14, 0), (280, HIVE_Y, 14, 1), (0, 200, 12, 0)],
                             chaser=(0, 450, 220, 1))),
    84: (17, lambda i: slabs(i, "two slabs, a shuttle sweeping over both bags",
                             [(-230, -280), (230, -280)],
                             [(-330, HIVE_Y, 13, 0), (-120, HIVE_Y, 13, 0), (120, HIVE_Y, 13, 1), (330, HIVE_Y, 13, 1)],
                             shuttle=(0, 0, (2.0, 0), 1.5))),
    85: (18, lambda i: slabs(i, "a high slab, a shuttle sweeping under it",
                             [(0, -150)], [(-130, HIVE_Y, 14, 0), (130, HIVE_Y, 14, 0)],
                             shuttle=(-250, -380, (1.8, 0), 1.6))),
    87: (20, lambda i: slabs(i, "a low slab and a high one, a spring on the floor between them",
                             [(-300, -280), (300, -130)], [(-300, HIVE_Y, 14, 0), (300, HIVE_Y, 14, 1), (0, HIVE_Y, 12, 1)],
                             springs=[(-100, GROUND_TOP + 45)])),
    89: (22, lambda i: slabs(i, "a slab and a dog on the ground, the red bee hunting the ground dog",
                             [(-220, -280)], [(-330, HIVE_Y, 12, 0), (0, HIVE_Y, 12, 1)], ground_dogs=(230,),
                             chaser=(480, 300, 250, 1))),
    94: (27, lambda i: slabs(i, "two dogs on floating slabs, the hives under them: a bag round each",
                             [(-230, -250), (230, -250)],
                             [(-330, HIVE_Y, 14, 0), (-120, HIVE_Y, 14, 0), (120, HIVE_Y, 14, 1), (330, HIVE_Y, 14, 1)])),
    97: (30, lambda i: slabs(i, "two slabs, a hive between them at their height, the red bee from the right",
                             [(-200, -220), (200, -220)], [(0, HIVE_Y, 14, 0), (0, -50, 12, 1)],
                             chaser=(480, 300, 200, 0))),
    104: (37, lambda i: slabs(i, "a slab and a dog on the ground, a shuttle sweeping over the ground dog's dome",
                              [(-220, -300)], [(-330, HIVE_Y, 13, 0), (0, HIVE_Y, 13, 1)], ground_dogs=(220,),
                              shuttle=(220, -200, (1.2, 0), 1.2))),
    108: (41, lambda i: slabs(i, "a high slab over a bed of spikes: a bag that slips drops the dog on them",
                              [(-150, -180)], [(-400, HIVE_Y, 14, 0), (100, HIVE_Y, 14, 0)],
                              spikes=[(-210, GROUND_TOP + 20), (-90, GROUND_TOP + 20)])),
    113: (46, lambda i: slabs(i, "two slabs and the helper waiting above them: it follows the finger round both bags",
                              [(-230, -250), (230, -250)],
                              [(-330, HIVE_Y, 14, 0), (-120, HIVE_Y, 14, 0), (120, HIVE_Y, 14, 1), (330, HIVE_Y, 14, 1)],
                              follower=(0, 300))),
    125: (58, lambda i: slabs(i, "two high slabs at the edges, a hive hanging between them",
                              [(-380, -150), (380, -150)], [(-380, HIVE_Y, 14, 0), (380, HIVE_Y, 14, 1), (0, -200, 12, 0)],
                              rx=115)),
    99: (32, lambda i: slabs(i, "two slabs at two heights, spikes on the floor",
                              [(-230, -150), (230, -300)], [(-100, HIVE_Y, 14, 0), (360, HIVE_Y, 14, 1)],
                              spikes=[(-360, GROUND_TOP + 20), (100, GROUND_TOP + 20)])),
    101: (34, lambda i: slabs(i, "breather, the helper alone: it follows the finger while it is held and stays "
                                 "where the stroke ends; a slab and a dog on the ground", [(-250, -280)],
                              [(-360, HIVE_Y, 12, 0), (-20, HIVE_Y, 12, 1)], ground_dogs=(250,), share=0.5,
                              follower=(420, -300))),
    105: (38, lambda i: slabs(i, "two slabs, a shuttle sweeping under them: the bags' bottoms are knocked",
                              [(-230, -200), (230, -250)],
                              [(-380, HIVE_Y, 14, 0), (0, HIVE_Y, 14, 1), (380, HIVE_Y, 12, 1)],
                              shuttle=(-200, -420, (2.0, 0), 2.0))),
    107: (40, lambda i: slabs(i, "a slab alone, the red bee from the right: close the bag before it comes",
                             [(-100, -180)], [(-200, HIVE_Y, 16, 0), (40, HIVE_Y, 14, 0)], chaser=(450, 200, 200, 0))),
    114: (47, lambda i: slabs(i, "the helper, the red bee and a hive high over the dog on the ground",
                              [(-220, -300)], [(-330, HIVE_Y, 12, 0), (0, HIVE_Y, 12, 1), (400, 100, 8, 1)],
                              ground_dogs=(220,), share=0.5, follower=(420, -300), chaser=(-480, 300, 200, 1))),
    117: (50, lambda i: slabs(i, "two slabs and a spring between them",
                              [(-220, -200), (220, -200)], [(-380, HIVE_Y, 13, 0), (0, 0, 13, 1), (380, HIVE_Y, 13, 1)],
                              springs=[(0, GROUND_TOP + 45)])),
    119: (52, lambda i: slabs(i, "three dogs: a slab each side, one on the ground between",
                              [(-350, -220), (350, -220)], [(-200, HIVE_Y, 14, 0), (200, HIVE_Y, 14, 2), (0, 250, 14, 1)],
                              ground_dogs=(0,), seconds=10, rx=115, ry=145)),
    120: (53, lambda i: slabs(i, "peak: two slabs, a shuttle under them and the red bee from above",
                              [(-230, -200), (230, -250)],
                              [(-380, HIVE_Y, 14, 0), (0, HIVE_Y, 14, 1), (380, HIVE_Y, 12, 1)],
                              shuttle=(200, -420, (-2.0, 0), 2.0), chaser=(0, 500, 220, 0))),
    121: (54, lambda i: slabs(i, "breather: a slab on the right, a dog on the ground on the left",
                              [(250, -280)], [(360, HIVE_Y, 12, 0), (20, HIVE_Y, 12, 1)], ground_dogs=(-250,),
                              share=0.5)),
    128: (61, lambda i: slabs(i, "a slab, the hives under it and one high on the right",
                              [(-150, -300)], [(-270, HIVE_Y, 12, 0), (0, HIVE_Y, 12, 0), (300, -100, 10, 0)],
                              share=0.5)),
    145: (78, lambda i: slabs(i, "three dogs: a slab in the middle, a dog on the ground each side, four hives",
                              [(0, -200)],
                              [(-200, HIVE_Y, 13, 0), (200, HIVE_Y, 13, 2), (-100, HIVE_Y, 12, 1), (100, HIVE_Y, 12, 1)],
                              ground_dogs=(-380, 380), seconds=10, rx=110)),
    151: (84, lambda i: slabs(i, "breather: a high slab on the right, a dog on the ground far left",
                              [(200, -260)], [(310, HIVE_Y, 12, 0), (-20, HIVE_Y, 12, 1)], ground_dogs=(-280,),
                              share=0.5, width=160, rx=135)),
    161: (94, lambda i: slabs(i, "breather: the helper and a wide slab, both hives under it",
                              [(-100, -250)], [(-210, HIVE_Y, 13, 0), (10, HIVE_Y, 13, 0)], width=200, rx=155,
                              share=0.5, follower=(400, 0))),
    141: (74, lambda i: slabs(i, "breather: a slab on the left, a dog on the ground, a hive between",
                              [(-220, -300)], [(-330, HIVE_Y, 12, 0), (0, HIVE_Y, 12, 1)], ground_dogs=(220,),
                              share=0.5)),
}

REWORKED = {level_id for level_id, _ in DESIGNS.values()}
LEVELS = [lambda level_id=level_id, make=make: make(level_id) for level_id, make in DESIGNS.values()]
