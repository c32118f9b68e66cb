"""Levels that give a stretch of repeats an idea each: 2-5 (after the first dome, each opening level
teaches one small thing about it) and, in the run of tables and pillars of 41-70, positions 45,
54 and 64 (once a pillar under a table, a bell round a pillar like 48's and two dogs under two
tables like 58's). Their positions' old designs are left out of the other batches (REWORKED).

The red bee of 45 and 64 starts close enough to arrive while a stroke drawn the usual way (from
the left) is still open on its side: the answer is drawn from the bee's side first.

The opening four keep one dog and one hive with generous ink, but the hive sits where a stroke
drawn without thought does not help: on the ground, so bees come in under a line dropped on the
dog's head, and inside the reach of the biggest dome the ink pays for.

Canvas units (1080 x 1920, origin at the centre, y up); the ground's top is at y = -500.
"""
import math

from levelkit import Level, GROUND_TOP, arc

DOG_Y = GROUND_TOP + 60    # a dog standing on the ground
HIVE_Y = GROUND_TOP + 65   # a hive standing on the ground
FOOT = GROUND_TOP + 5      # a stroke's foot, just clear of the ground
BELOW = GROUND_TOP - 30    # legs drawn into the ground, so a hand a little high still reaches it


def with_ink(lv, share):
    """Ink for the hint to spend `share` of it: two stars (a third needs a quicker stroke)."""
    lv.ink = int(math.ceil(len(lv.hint) / share))
    return lv


# --- the opening: one dog, one hive, the dome and its variants ---------------------------------
def ground_hive(level_id):
    lv = Level(level_id, ink=100, coins=20, seconds=5,
               idea="the hive on the ground beside the dog: the bees come in low, so the dome's feet must touch down")
    lv.dog("mao", 150, DOG_Y)
    lv.hive("miFengWo", 430, HIVE_Y, "mao", bees=14, interval=0.12)
    lv.hint_path([(20, BELOW)] + arc(150, FOOT + 30, 130, 150) + [(280, BELOW)])
    return lv


def on_step(level_id):
    lv = Level(level_id, ink=100, coins=20, seconds=6,
               idea="the dog on a low step, the hive at its foot: the bees climb the step, so the dome stands on it")
    lv.ledge("step", -20, 560, GROUND_TOP + 90)
    lv.dog("mao", 130, GROUND_TOP + 150)
    lv.hive("miFengWo", -130, HIVE_Y, "mao", bees=15, interval=0.12)
    lv.hint_path([(0, GROUND_TOP + 60)] + arc(130, GROUND_TOP + 125, 130, 150) + [(260, GROUND_TOP + 60)])
    return lv


def against_post(level_id):
    lv = Level(level_id, ink=100, coins=20, seconds=6,
               idea="the dog against a post, the hive on the ground on the open side: half a dome leaning on the post")
    lv.wall("post", -220, -300, 40, 400)
    lv.dog("mao", -120, DOG_Y)
    lv.hive("miFengWo", 200, HIVE_Y, "mao", bees=15, interval=0.12)
    lv.hint_path([(-190, -150)] + arc(-190, FOOT + 30, 200, 190, 90, 0)[1:] + [(10, BELOW)])
    return lv


def above_and_beside(level_id):
    lv = Level(level_id, ink=100, coins=25, seconds=7,
               idea="a hive right above and one on the ground: a dome closed to the ground that holds a swarm's weight")
    lv.dog("mao", -60, DOG_Y)
    lv.hive("miFengWo", -60, 350, "mao", bees=8, interval=0.1)
    lv.hive("miFengWo_2", 220, HIVE_Y, "mao", bees=10, interval=0.12)
    lv.hint_path([(-190, BELOW)] + arc(-60, FOOT + 30, 130, 150) + [(70, BELOW)])
    return lv


# --- positions 41-70 ---------------------------------------------------------------------------

def chaser_side(level_id):
    lv = Level(level_id, seconds=8,
               idea="the red bee waits low on the right: start the dome on its side, close it on the hive's")
    lv.dog("mao", -100, DOG_Y)
    lv.chasing_bee("miFeng_1", 100, -420, movespeed=360, lives=8, damage=10)
    lv.hive("miFengWo_1", -420, HIVE_Y, "mao", bees=14, interval=0.1)
    lv.hint_path([(50, BELOW)] + arc(-100, FOOT + 30, 150, 160, 0, 180) + [(-250, BELOW)])
    return with_ink(lv, 0.6)


def chased_second(level_id):
    lv = Level(level_id, seconds=8,
               idea="two dogs apart, the red bee hunting the right one: draw its dome first, then hop over the hive "
                    "to the left one")
    left, right, hive, r = -300, 150, -70, 140
    lv.dog("mao_1", left, DOG_Y).dog("mao_2", right, DOG_Y)
    lv.chasing_bee("miFeng_1", 440, -300, target="mao_2", movespeed=360, lives=8, damage=10)
    lv.hive("miFengWo_1", -480, HIVE_Y, "mao_1", bees=11, interval=0.1)
    lv.hive("miFengWo_2", hive, HIVE_Y, "mao_2", bees=12, interval=0.1)
    lv.hint_path([(right + r, BELOW)] + arc(right, FOOT + 30, r, 160, 0, 180) + [(hive, FOOT + 150)] +
                 arc(left, FOOT + 30, r, 160, 0, 180) + [(left - r, BELOW)])
    return with_ink(lv, 0.6)


def spring_under(level_id):
    lv = Level(level_id, seconds=8,
               idea="the dog on a spring between two close hives: it is thrown up when the stroke ends, so the bell must be tall and narrow")
    lv.spring("node_spring", 20, GROUND_TOP + 45, bounciness=1.0)
    lv.dog("mao", 20, GROUND_TOP + 250)
    lv.hive("miFengWo_1", -200, HIVE_Y, "mao", bees=10, interval=0.1)
    lv.hive("miFengWo_2", 240, HIVE_Y, "mao", bees=14, interval=0.1)
    # straight sides up past the dog's bounce, then the crown: a bell, not a dome
    lv.hint_path([(-95, BELOW), (-95, -120)] + arc(20, -120, 115, 110) + [(135, BELOW)])
    return with_ink(lv, 0.6)


# Position -> (id, design). The other batches leave these ids to this one.
DESIGNS = {
    2: (1012, ground_hive),
    3: (1003, on_step),
    4: (1010, against_post),
    5: (1014, above_and_beside),
    45: (2025, chaser_side),
    54: (609, spring_under),
    64: (102, chased_second),
}

REWORKED = {level_id for level_id, _ in DESIGNS.values()}
LEVELS = [lambda level_id=level_id, make=make: make(level_id) for level_id, make in DESIGNS.values()]
