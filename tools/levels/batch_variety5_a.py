"""Positions 41-61 that repeated the table and the pillar under a table. Each now holds two or three
dogs that want different shapes, all in one stroke: a lid across a narrow pit, a dome in the open
or on a step, a lean-to from a shelf's end, a dome on a shelf, a bell round a pillar or round a dog
on a spring, a bag round a slab. The family of player strokes draws one shape over every dog, so
it fails where the shapes differ; two dogs also beat the ring round one dog, and hives on the
ground beat the flat lines. The ids are taken over from the older batches (REPLACES);
docs/levels.md has the table and the checker's figures.

Canvas units (1080 x 1920, origin at the centre, y up); the ground's top is at y = -500.
"""
import math

from batch_129_166 import bell, pillar
from batch_rework import loop
from levelkit import Level, GROUND_TOP, arc

DOG_R = 60                 # a dog's half width
DOG_Y = GROUND_TOP + 60    # a dog standing on the ground
HIVE_UP = 65               # a hive's centre over what it stands on
FOOT = GROUND_TOP + 5      # a stroke's foot, just clear of the ground
BELOW = GROUND_TOP - 30    # legs drawn into the ground, so a hand a little high still reaches it
ON_FLOOR = GROUND_TOP + HIVE_UP        # a hive standing on the floor
RIM = GROUND_TOP + 150                 # the top of the raised ground the pits are cut into
ON_RIM = RIM + HIVE_UP                 # a hive standing on it


def fit_ink(lv, share=0.6):
    """Ink for the hint to spend `share` of it: two stars, a third for a quicker stroke."""
    lv.ink = int(math.ceil(len(lv.hint) / share))
    return lv


def hives(lv, spots, names):
    """Hives at (x, y, bees, dog index)."""
    for i, (hx, hy, n, d) in enumerate(spots, 1):
        lv.hive(f"miFengWo_{i}", hx, hy, target=names[d], bees=n, interval=0.1)


# --- designs -----------------------------------------------------------------------------------
def pit_and_open(lid, idea, pit_x, open_x, hive_spots, depth=150, width=150, reach=70, lid_lift=40, hop=60,
                 share=0.56, seconds=7, health=None):
    """One dog down in a narrow pit in raised ground, one standing on the ground beside it, the
    hives (x, bees, dog) on the raised ground: a lid across the pit, then a dome, in one stroke."""
    lv = Level(lid, seconds=seconds, idea=idea)
    rim = GROUND_TOP + depth
    lv.ledge("rim_1", -560, pit_x - width / 2, rim)
    lv.ledge("rim_2", pit_x + width / 2, 560, rim)
    names = ["mao_1", "mao_2"] if pit_x < open_x else ["mao_2", "mao_1"]
    lv.dog(names[0], pit_x, GROUND_TOP + DOG_R)
    lv.dog(names[1], open_x, rim + DOG_R, health=health)
    hives(lv, [(x, rim + HIVE_UP, n, d) for x, n, d in hive_spots], ["mao_1", "mao_2"])
    half = width / 2 + reach
    cover = [(pit_x - half, rim + lid_lift), (pit_x + half, rim + lid_lift)]
    r = 120
    dome = [(open_x - r, rim - 30)] + arc(open_x, rim + 35, r, 150)[1:-1] + [(open_x + r, rim - 30)]
    # The finger goes up, over the hive between the two and down again: a hop resting on the hive
    # would lift the lid off the rim.
    first, second = (cover, dome) if pit_x < open_x else (dome, cover)
    mid = (first[-1][0] + second[0][0]) / 2
    over = [(mid - 60, rim + 130 + hop), (mid + 60, rim + 130 + hop)]
    pts = first + over + second
    lv.hint_path(pts)
    return fit_ink(lv, share)


def shelf_stack(lid, idea, end=-200, under=-290, over=-420, hive_spots=(), gap=14, lean=170, r=130, share=0.6,
                seconds=7, health=None):
    """A shelf from the left wall just over one dog's head, a second dog up on the shelf: a dome over
    the top dog, along the shelf to its end and down in a lean-to to the floor, which closes the
    space under the shelf round the lower dog. Hives are (x, y, bees, dog: 0 under, 1 on top)."""
    lv = Level(lid, seconds=seconds, idea=idea)
    bottom = DOG_Y + DOG_R + gap
    top = bottom + 40
    lv.platform("shelf", (end - 560) / 2, bottom + 20, end + 560, 40)
    names = ["mao_1", "mao_2"]
    lv.dog("mao_1", under, DOG_Y, health=health)
    lv.dog("mao_2", over, top + DOG_R, health=health)
    hives(lv, hive_spots, names)
    pts = [(over - r, top + 10)] + arc(over, top + 35, r, 150)[1:-1] + [(over + r, top + 40), (end - 10, top + 40),
                                                                      (end + lean, BELOW)]
    lv.hint_path(pts)
    return fit_ink(lv, share)


def pit_and_shelf(lid, idea, end=-250, under=-390, pit_x=200, hive_spots=(), depth=150, width=150, reach=60,
                  lid_lift=40, gap=14, lean=160, hop=20, share=0.6, seconds=7, health=None):
    """Raised ground with a narrow pit on the right, a dog down in it, and a shelf from the left wall
    just over another dog's head: a lean-to from the shelf's end down to the ground, then a lid
    across the pit. Hives are (x, y, bees, dog: 0 under the shelf, 1 in the pit)."""
    lv = Level(lid, seconds=seconds, idea=idea)
    rim = GROUND_TOP + depth
    lv.ledge("rim_1", -560, pit_x - width / 2, rim)
    lv.ledge("rim_2", pit_x + width / 2, 560, rim)
    bottom = rim + 2 * DOG_R + gap
    lv.platform("shelf", (end - 560) / 2, bottom + 20, end + 560, 40)
    names = ["mao_1", "mao_2"]
    lv.dog("mao_1", under, rim + DOG_R, health=health)
    lv.dog("mao_2", pit_x, GROUND_TOP + DOG_R, health=health)
    hives(lv, hive_spots, names)
    half = width / 2 + reach
    foot = end + lean
    # between the lean-to's foot and the lid the finger goes up over the hive on the rim there
    mid = (foot + pit_x - half) / 2
    pts = [(end - 140, bottom + 80), (end - 10, bottom + 80), (foot, rim + 10), (mid - 50, rim + 130 + hop),
           (mid + 50, rim + 130 + hop), (pit_x - half, rim + lid_lift), (pit_x + half, rim + lid_lift)]
    lv.hint_path(pts)
    return fit_ink(lv, share)


def add_shelf(lv, end, floor, gap=14):
    """A shelf from the left wall to `end`, just over the head of a dog standing on `floor`; returns
    the shelf's underside and its top."""
    bottom = floor + 2 * DOG_R + gap
    lv.platform("shelf", (end - 560) / 2, bottom + 20, end + 560, 40)
    return bottom, bottom + 40


def lean_from(end, top, foot, floor):
    """A lean-to from the shelf's top at its end down to `foot` on the floor."""
    return [(end - 140, top + 40), (end - 10, top + 40), (foot, floor + 10)]


def hop_over(a, b, floor, height=150):
    """The finger up over whatever stands on the floor between two parts, and down again."""
    mid = (a[0] + b[0]) / 2
    return [(mid - 50, floor + height), (mid + 50, floor + height)]


def pillar_and_shelf(lid, idea, end=-250, under=-390, pillar_x=250, pillar_top=-250, pillar_w=150, hive_spots=(),
                     lean=160, share=0.6, seconds=7, health=None, hop=150):
    """A dog under a shelf from the left wall and one up on a pillar: a lean-to from the shelf's end,
    then over the floor to a bell down the pillar's sides. Hives are (x, y, bees, dog: 0 under the
    shelf, 1 on the pillar)."""
    lv = Level(lid, seconds=seconds, idea=idea)
    _, top = add_shelf(lv, end, GROUND_TOP)
    names = ["mao_1", "mao_2"]
    lv.dog("mao_1", under, DOG_Y, health=health)
    lv.dog("mao_2", *pillar(lv, "pillar", pillar_x, pillar_top, pillar_w), health=health)
    hives(lv, hive_spots, names)
    lean_part = lean_from(end, top, end + lean, GROUND_TOP)
    hug = bell(pillar_x, pillar_top, pillar_w)
    lv.hint_path(lean_part + hop_over(lean_part[-1], hug[0], GROUND_TOP, hop) + hug)
    return fit_ink(lv, share)


def three_floors(lid, idea, end=-230, top_dog=-430, under=-380, pit_x=290, hive_spots=(), depth=150, width=150,
                 reach=50, lean=160, r=120, share=0.62, seconds=7, health=None, hop=20):
    """Three dogs: one up on a shelf, one under it, one down in a pit of the raised ground: a dome on
    the shelf, along it and down in a lean-to, then over the rim to a lid across the pit. Hives are
    (x, y, bees, dog: 0 under the shelf, 1 on it, 2 in the pit)."""
    lv = Level(lid, seconds=seconds, idea=idea)
    rim = GROUND_TOP + depth
    lv.ledge("rim_1", -560, pit_x - width / 2, rim)
    lv.ledge("rim_2", pit_x + width / 2, 560, rim)
    _, top = add_shelf(lv, end, rim)
    names = ["mao_1", "mao_2", "mao_3"]
    lv.dog("mao_1", under, rim + DOG_R, health=health)
    lv.dog("mao_2", top_dog, top + DOG_R, health=health)
    lv.dog("mao_3", pit_x, GROUND_TOP + DOG_R, health=health)
    hives(lv, hive_spots, names)
    half = width / 2 + reach
    pts = [(top_dog - r, top + 10)] + arc(top_dog, top + 35, r, 150)[1:-1] + [(top_dog + r, top + 40)]
    pts += lean_from(end, top, end + lean, rim)[1:]
    pts += hop_over(pts[-1], (pit_x - half, rim), rim, 130 + hop)
    pts += [(pit_x - half, rim + 40), (pit_x + half, rim + 40)]
    lv.hint_path(pts)
    return fit_ink(lv, share)


def two_steps(lid, idea, riser=0, step_top=GROUND_TOP + 130, low=-300, high=260, hive_spots=(), r=125, share=0.58,
              seconds=7, health=None, hop=150):
    """A dog on the floor and one up on a step, a hive against the step's riser between them: a dome
    over the low dog, up over the hive (the finger hopping over it) and a dome on the step. Hives
    are (x, y, bees, dog: 0 below, 1 on the step)."""
    lv = Level(lid, seconds=seconds, idea=idea)
    lv.ledge("step", riser, 560, step_top)
    names = ["mao_1", "mao_2"]
    lv.dog("mao_1", low, DOG_Y, health=health)
    lv.dog("mao_2", high, step_top + DOG_R, health=health)
    hives(lv, hive_spots, names)
    first = [(low - r, BELOW)] + arc(low, FOOT + 30, r, 150)[1:-1] + [(low + r, BELOW)]
    second = [(high - r, step_top - 30)] + arc(high, step_top + 35, r, 150)[1:-1] + [(high + r, step_top - 30)]
    lv.hint_path(first + hop_over(first[-1], second[0], step_top, hop) + second)
    return fit_ink(lv, share)


def slab_and_pillar(lid, idea, slab=(-250, -250), pillar_x=250, pillar_top=-250, hive_spots=(), share=0.6, seconds=7,
                    health=None, slab_w=130, hop=60):
    """A dog on a slab floating in the air and one up on a pillar, the bees from the floor under and
    beside them: a bag round the slab, then a bell down the pillar's sides. Hives are (x, y, bees,
    dog: 0 on the slab, 1 on the pillar)."""
    lv = Level(lid, seconds=seconds, idea=idea)
    lv.platform("slab", slab[0], slab[1], slab_w, 30)
    names = ["mao_1", "mao_2"]
    lv.dog("mao_1", slab[0], slab[1] + 15 + DOG_R, health=health)
    lv.dog("mao_2", *pillar(lv, "pillar", pillar_x, pillar_top), health=health)
    hives(lv, hive_spots, names)
    bag = loop(slab[0], slab[1] + 40, 125, 150)
    hug = bell(pillar_x, pillar_top)
    lv.hint_path(bag + [((bag[-1][0] + hug[0][0]) / 2, max(bag[-1][1], hug[1][1]) + hop)] + hug)
    return fit_ink(lv, share)


def pit_and_spring(lid, idea, pit_x=-280, spring_x=250, hive_spots=(), depth=150, width=150, reach=60, lid_lift=40,
                   share=0.6, seconds=7, health=None, hop=30, half=110):
    """A dog down in a narrow pit and one on a spring on the raised ground, thrown up when the stroke
    ends: a lid across the pit, then a bell with straight sides tall enough for the jump. Hives are
    (x, bees, dog: 0 in the pit, 1 on the spring), standing on the raised ground."""
    lv = Level(lid, seconds=seconds, idea=idea)
    rim = GROUND_TOP + depth
    lv.ledge("rim_1", -560, pit_x - width / 2, rim)
    lv.ledge("rim_2", pit_x + width / 2, 560, rim)
    lv.spring("node_spring", spring_x, rim + 45, bounciness=1.0)
    names = ["mao_1", "mao_2"]
    lv.dog("mao_1", pit_x, GROUND_TOP + DOG_R, health=health)
    lv.dog("mao_2", spring_x, rim + 250, health=health)
    hives(lv, [(x, rim + HIVE_UP, n, d) for x, n, d in hive_spots], names)
    lid_half = width / 2 + reach
    cover = [(pit_x - lid_half, rim + lid_lift), (pit_x + lid_half, rim + lid_lift)]
    top = rim + 380
    jump = [(spring_x - half, rim - 30), (spring_x - half, top)] + arc(spring_x, top, half, 110)[1:-1] + \
           [(spring_x + half, top), (spring_x + half, rim - 30)]
    first, second = (cover, jump) if pit_x < spring_x else (jump, cover)
    lv.hint_path(first + [((first[-1][0] + second[0][0]) / 2, rim + lid_lift + hop)] + second)
    return fit_ink(lv, share)


def shelf_and_step(lid, idea, end=-250, under=-390, riser=120, step_top=GROUND_TOP + 130, high=330, hive_spots=(),
                   lean=160, r=125, share=0.6, seconds=7, health=None, hop=150):
    """A dog under a shelf from the left wall and one up on a step on the right: a lean-to from the
    shelf's end, over the floor and a dome on the step. Hives are (x, y, bees, dog: 0 under the
    shelf, 1 on the step)."""
    lv = Level(lid, seconds=seconds, idea=idea)
    _, top = add_shelf(lv, end, GROUND_TOP)
    lv.ledge("step", riser, 560, step_top)
    names = ["mao_1", "mao_2"]
    lv.dog("mao_1", under, DOG_Y, health=health)
    lv.dog("mao_2", high, step_top + DOG_R, health=health)
    hives(lv, hive_spots, names)
    lean_part = lean_from(end, top, end + lean, GROUND_TOP)
    dome = [(high - r, step_top - 30)] + arc(high, step_top + 35, r, 150)[1:-1] + [(high + r, step_top - 30)]
    lv.hint_path(lean_part + hop_over(lean_part[-1], dome[0], step_top, hop) + dome)
    return fit_ink(lv, share)


# Position -> (id, design). The other batches leave these ids to this one.
DESIGNS = {
    41: (2021, lambda i: pit_and_open(i, "breather: a dog down in a pit, one up on the ground beside it: a lid, "
                                         "then a dome", -300, 280, [(-40, 12, 0), (495, 10, 1)], health=6)),
    44: (2024, lambda i: shelf_stack(i, "a dog on a shelf and one under it: a dome over the top dog, then along "
                                        "the shelf and down in a lean-to",
                                     hive_spots=[(80, ON_FLOOR, 12, 0), (-200, 100, 12, 1)])),
    47: (1, lambda i: pit_and_shelf(i, "a dog under a shelf, one down in a pit: a lean-to from the shelf's end, "
                                       "then a lid", pit_x=290, reach=50,
                                    hive_spots=[(-30, -150, 12, 0), (60, ON_RIM, 12, 1)])),
    51: (100, lambda i: pit_and_spring(i, "breather: a dog on a spring and one down in a pit: a tall bell for the "
                                          "jump, then a lid", pit_x=280, spring_x=-250,
                                       hive_spots=[(500, 12, 0), (-460, 12, 1)])),
    55: (610, lambda i: pillar_and_shelf(i, "a dog under a shelf and one up on a pillar, bees from below: a lean-to, "
                                            "then a bell", pillar_x=240,
                                         hive_spots=[(-60, -300, 12, 0), (460, ON_FLOOR, 12, 1)])),
    56: (801, lambda i: slab_and_pillar(i, "a dog on a slab in the air and one up on a pillar, the bees from the "
                                           "floor: a bag, then a bell",
                                        hive_spots=[(-330, ON_FLOOR, 12, 0), (-150, ON_FLOOR, 12, 0),
                                                    (430, ON_FLOOR, 14, 1)])),
    59: (804, lambda i: shelf_and_step(i, "a dog under a shelf and one up on a step: a lean-to from the shelf's end, "
                                          "then a dome on the step",
                                       hive_spots=[(-60, -300, 12, 0), (490, GROUND_TOP + 130 + HIVE_UP, 12, 1)])),
    60: (805, lambda i: three_floors(i, "peak: three dogs, on a shelf, under it and down in a pit: a dome, a lean-to "
                                        "and a lid in one stroke",
                                     hive_spots=[(-30, -60, 8, 0), (-250, 250, 8, 1), (60, ON_RIM, 8, 2),
                                                 (470, ON_RIM, 8, 2)], health=6)),
    61: (611, lambda i: two_steps(i, "breather: a dog at the foot of a step and one up on it, a hive against the "
                                     "riser: a dome, a hop over the hive, a dome", low=-280, high=280,
                                  hive_spots=[(-480, ON_FLOOR, 10, 0), (-60, ON_FLOOR, 6, 1),
                                              (490, GROUND_TOP + 130 + HIVE_UP, 8, 1)], health=7)),
}

REPLACES = {level_id for level_id, _ in DESIGNS.values()}
LEVELS = [lambda level_id=level_id, make=make: make(level_id) for level_id, make in DESIGNS.values()]
