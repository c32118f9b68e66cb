"""Levels 21-46 (ids 2001-2026): two dogs, springs and walls that help or hinder, then spikes,
shuttles, chasing bees, narrow pits and tight ink. docs/levels.md has the table and the checker's
figures for each.

The hives sit low, near the dogs' height: a flat line dropped on the dogs' heads then shelters
nothing, and the bees must be kept off from the side."""
import math

from levelkit import Level, GROUND_TOP, arc

DOG_Y = GROUND_TOP + 60  # a dog standing on the ground
FOOT = GROUND_TOP + 5    # a stroke's foot, just clear of the ground


def with_ink(lv, share):
    """Ink for the hint to spend `share` of it: two stars (a third needs a quicker stroke)."""
    lv.ink = int(math.ceil(len(lv.hint) / share))
    return lv


def huddled(level_id):
    lv = Level(level_id, seconds=8, idea="breather: two dogs huddled, bees low from both sides; one wide dome")
    lv.dog("mao_1", -230, DOG_Y).dog("mao_2", -90, DOG_Y)
    lv.hive("miFengWo_1", -460, -430, "mao_1", bees=12)
    lv.hive("miFengWo_2", 440, -430, "mao_2", bees=12)
    lv.hint_arc(-160, FOOT, 200, rx=230)
    return with_ink(lv, 0.56)


def wall_between(level_id):
    lv = Level(level_id, seconds=9, idea="peak: a wall between the dogs, one stroke over it, resting on it")
    lv.wall("wall", 0, -330, 40, 340)  # from the ground up to -160
    lv.dog("mao_1", -170, DOG_Y).dog("mao_2", 170, DOG_Y)
    lv.hive("miFengWo_1", -470, -430, "mao_1", bees=13)
    lv.hive("miFengWo_2", 470, -430, "mao_2", bees=13)
    lv.hint_arc(0, FOOT, 370, rx=320)
    return with_ink(lv, 0.6)


def hives_between(level_id):
    lv = Level(level_id, seconds=9, idea="two hives between the dogs: a dome over each dog, the ground between")
    lv.dog("mao_1", -180, DOG_Y).dog("mao_2", 180, DOG_Y)
    lv.hive("miFengWo_1", 0, -430, "mao_2", bees=13)
    lv.hive("miFengWo_2", 0, -250, "mao_1", bees=13)
    lv.hint_path(arc(-180, FOOT + 35, 130, 150) + arc(180, FOOT + 35, 130, 150))
    return with_ink(lv, 0.6)


def pit_arches(level_id):
    lv = Level(level_id, seconds=9, idea="two ledges over a pit, the bees in the pit: three arches, the middle one over the pit")
    lv.ledge("ledge_left", -540, -70, -250)
    lv.ledge("ledge_right", 70, 540, -250)
    lv.dog("mao_1", -260, -190).dog("mao_2", 260, -190)
    lv.hive("miFengWo_1", 0, -440, "mao_1", bees=13)
    lv.hive("miFengWo_2", 0, -330, "mao_2", bees=13)
    lv.hint_path(arc(-260, -210, 130, 150) + arc(0, -210, 130, 170) + arc(260, -210, 130, 150))
    return with_ink(lv, 0.6)


def posts_v(level_id):
    lv = Level(level_id, seconds=9, idea="walls that help: each dog against a post, a V from post to post")
    lv.wall("post_left", -420, -330, 50, 360)
    lv.wall("post_right", 420, -330, 50, 360)
    lv.dog("mao_1", -330, DOG_Y).dog("mao_2", 330, DOG_Y)
    lv.hive("miFengWo_1", -60, -430, "mao_1", bees=13)
    lv.hive("miFengWo_2", 60, -430, "mao_2", bees=13)
    lv.hint_path([(-400, -140), (-200, -360), (-150, -465), (150, -465), (200, -360), (400, -140)])
    return with_ink(lv, 0.6)


def spring_jump(level_id):
    lv = Level(level_id, seconds=9, idea="a spring under one dog: it jumps when the stroke ends; a tall dome for it")
    lv.spring("node_spring", 230, GROUND_TOP + 45, bounciness=1.0)
    lv.dog("mao_1", -230, DOG_Y).dog("mao_2", 230, GROUND_TOP + 250)
    lv.hive("miFengWo_1", -470, -430, "mao_1", bees=13)
    lv.hive("miFengWo_2", 470, -430, "mao_2", bees=13)
    lv.hint_path(arc(-230, FOOT + 35, 130, 150) + arc(230, FOOT + 35, 140, 420))
    return with_ink(lv, 0.6)


def pillar(level_id):
    lv = Level(level_id, seconds=9, idea="a dog on a pillar, one on the ground: a dome below, a cap on the pillar")
    lv.ledge("pillar", 140, 300, -150)
    lv.dog("mao_1", -250, DOG_Y).dog("mao_2", 220, -90)
    lv.hive("miFengWo_1", -480, -430, "mao_1", bees=13)
    lv.hive("miFengWo_2", 470, -120, "mao_2", bees=13)
    lv.hint_path(arc(-250, FOOT + 35, 130, 150) + [(60, -300)] + arc(220, -145, 130, 190, 160, 0))
    return with_ink(lv, 0.6)


def low_ceiling(level_id):
    lv = Level(level_id, seconds=9, idea="a low ceiling over the dogs: hang the stroke over it, a wall each side")
    lv.platform("ceiling", 0, -300, 560, 40)
    lv.dog("mao_1", -150, DOG_Y).dog("mao_2", 150, DOG_Y)
    lv.hive("miFengWo_1", -470, -430, "mao_1", bees=15)
    lv.hive("miFengWo_2", 470, -430, "mao_2", bees=15)
    lv.hint_path([(-320, -465), (-320, -240), (320, -240), (320, -465)])
    return with_ink(lv, 0.6)


def on_slab(cx, cy, degrees, along, h=60, lift=60):
    """The point `lift` over the top face of a slab (centre, angle), `along` from its centre."""
    a = math.radians(degrees)
    return (cx + along * math.cos(a) - math.sin(a) * (h / 2 + lift),
            cy + along * math.sin(a) + math.cos(a) * (h / 2 + lift))


def three_hives(level_id):
    lv = Level(level_id, seconds=10, idea="three hives, two dogs apart: two domes, the bees from above as well")
    lv.dog("mao_1", -280, DOG_Y).dog("mao_2", 280, DOG_Y)
    lv.hive("miFengWo_1", -490, -430, "mao_1", bees=12)
    lv.hive("miFengWo_2", 490, -430, "mao_2", bees=12)
    lv.hive("miFengWo_3", 0, 150, "mao_1", bees=12)
    lv.hint_path(arc(-280, FOOT + 35, 135, 160) + arc(280, FOOT + 35, 135, 160))
    return with_ink(lv, 0.6)


def slippery_slope(level_id):
    lv = Level(level_id, seconds=10, idea="two dogs on a slippery slope slide to a stop, bees low both sides")
    slab = (-80, -330, -26)
    lv.block("slope", slab[0], slab[1], 860, 60, rotation=slab[2], friction=0.05)
    lv.wall("stop", 400, -380, 40, 240)
    d1, d2 = on_slab(*slab, -200), on_slab(*slab, 40)
    lv.dog("mao_1", *d1).dog("mao_2", *d2)
    lv.hive("miFengWo_1", -470, -130, "mao_1", bees=17)
    lv.hive("miFengWo_2", 480, -430, "mao_2", bees=16)
    lv.hive("miFengWo_3", 320, -370, "mao_2", bees=14)
    top1, top2 = on_slab(*slab, -380, lift=10), on_slab(*slab, 220, lift=10)
    lv.hint_path([top1] + arc((d1[0] + d2[0]) / 2, (d1[1] + d2[1]) / 2 - 20, 290, 230, 170, 10)[1:-1] + [top2])
    return with_ink(lv, 0.64)


# The designs in the order of the curve: each a little harder than the one before, the tenth a
# peak and the one after it a breather (their family figures are in docs/levels.md).
ORDER = [
    (2001, huddled),         # 21, breather
    (2002, low_ceiling),     # 22
    (2003, pit_arches),      # 23
    (2004, spring_jump),     # 24
    (2005, slippery_slope),  # 25
    (2006, hives_between),   # 26
    (2007, pillar),          # 27
    (2008, three_hives),     # 28
    (2009, posts_v),         # 29
    (2010, wall_between),    # 30, peak
]

LEVELS = [lambda level_id=level_id, design=design: design(level_id) for level_id, design in ORDER]
