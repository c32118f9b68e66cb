"""Levels 21-40 (ids 2001-2020) of the 21-46 batch: two dogs, springs and walls that help or
hinder, then spikes, shuttles, chasing bees, narrow pits, three dogs and tight ink. docs/levels.md
has the table and the checker's figures for each; 41-46 (ids 2021-2026) are still to be made.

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


def spikes_between(level_id):
    lv = Level(level_id, seconds=8, idea="spikes between two dogs: one wide dome that shoves neither in")
    lv.spikes("diCi_1", -60, GROUND_TOP + 20).spikes("diCi_2", 60, GROUND_TOP + 20)
    lv.dog("mao_1", -210, DOG_Y).dog("mao_2", 210, DOG_Y)
    lv.hive("miFengWo_1", -400, -430, "mao_1", bees=13)
    lv.hive("miFengWo_2", 400, -430, "mao_2", bees=13)
    lv.hint_arc(0, FOOT + 30, 230, rx=320)
    return with_ink(lv, 0.6)


def pillar_over_spikes(level_id):
    lv = Level(level_id, seconds=9, idea="a dog on a thin pillar over spikes: an arch from the ground, over the pillar")
    lv.block("pillar", -167, -380, 90, 240)
    for i, x in enumerate((-407, -287, -47, 73)):
        lv.spikes("diCi_%d" % (i + 1), x, GROUND_TOP + 20)
    lv.dog("mao", -167, -200)
    lv.hive("miFengWo_1", -480, -250, "mao", bees=20)
    lv.hive("miFengWo_2", 300, -230, "mao", bees=20)
    lv.hint_arc(-167, FOOT + 35, 400, rx=230)
    return with_ink(lv, 0.6)


def sweeping_shuttle(level_id):
    lv = Level(level_id, seconds=9, idea="breather, a shuttle alone: it sweeps just over the dogs, keep the stroke under its path")
    lv.shuttle("pingTai", -200, -255, velocity=(2.0, 0), interval=2.0)
    lv.dog("mao_1", -170, DOG_Y).dog("mao_2", 170, DOG_Y)
    lv.hive("miFengWo_1", -480, -430, "mao_1", bees=15)
    lv.hive("miFengWo_2", 480, -430, "mao_2", bees=15)
    lv.hint_path(arc(-170, FOOT + 30, 130, 145) + arc(170, FOOT + 30, 130, 145))
    return with_ink(lv, 0.6)


def spiked_pit(level_id):
    lv = Level(level_id, ground=False, seconds=9, idea="a narrow pit of spikes between the dogs: bridge it, dome both")
    lv.block("ground_left", -300, GROUND_TOP - 230, 480, 460, fill_screen=True)
    lv.block("ground_right", 300, GROUND_TOP - 230, 480, 460, fill_screen=True)
    lv.block("pit_floor", 0, GROUND_TOP - 400, 120, 120, fill_screen=True)
    lv.spikes("diCi", 0, GROUND_TOP - 320)
    lv.dog("mao_1", -125, DOG_Y).dog("mao_2", 125, DOG_Y)
    lv.hive("miFengWo_1", -300, -430, "mao_1", bees=13)
    lv.hive("miFengWo_2", 300, -430, "mao_2", bees=13)
    lv.hint_arc(0, FOOT + 30, 200, rx=250)
    return with_ink(lv, 0.6)


def chasing_bee(level_id):
    lv = Level(level_id, seconds=9, idea="chasing bees from the sides, a swarm from between the dogs: a dome over each")
    lv.dog("mao_1", -250, DOG_Y).dog("mao_2", 250, DOG_Y)
    lv.chasing_bee("miFeng_zhui", -480, -300, "mao_1", movespeed=200, lives=8, damage=10)
    lv.chasing_bee("miFeng_zhui_2", 480, -300, "mao_2", movespeed=200, lives=8, damage=10)
    lv.hive("miFengWo_1", 0, -430, "mao_1", bees=15)
    lv.hive("miFengWo_2", 0, -250, "mao_2", bees=15)
    lv.hint_path(arc(-250, FOOT + 35, 130, 150) + arc(250, FOOT + 35, 130, 150))
    return with_ink(lv, 0.6)


def tent_on_post(level_id):
    lv = Level(level_id, seconds=9, idea="tight ink: a tent pitched on the post between the dogs")
    lv.wall("post", 0, -300, 40, 400)  # up to -100
    lv.dog("mao_1", -160, DOG_Y).dog("mao_2", 160, DOG_Y)
    lv.hive("miFengWo_1", -480, -430, "mao_1", bees=14)
    lv.hive("miFengWo_2", 480, -430, "mao_2", bees=14)
    lv.hive("miFengWo_3", -330, 250, "mao_2", bees=10)
    lv.hint_path([(-330, -470), (-20, -75), (20, -75), (330, -470)])
    return with_ink(lv, 0.64)


def pillars_over_spikes(level_id):
    lv = Level(level_id, seconds=9, idea="peak: two dogs on thin pillars over spikes, a hive between: an arch over each")
    for name, x in (("pillar_1", -250), ("pillar_2", 250)):
        lv.block(name, x, -380, 90, 240)
    for i, x in enumerate((-430, -110, 110, 430)):
        lv.spikes("diCi_%d" % (i + 1), x, GROUND_TOP + 20)
    lv.dog("mao_1", -250, -200).dog("mao_2", 250, -200)
    lv.hive("miFengWo_1", 0, -420, "mao_1", bees=13)
    lv.hive("miFengWo_2", 0, -200, "mao_2", bees=13)
    lv.hint_path(arc(-250, FOOT + 35, 150, 400) + arc(250, FOOT + 35, 150, 400))
    return with_ink(lv, 0.6)


def three_dogs(level_id):
    lv = Level(level_id, seconds=9, idea="three dogs in a row, hives between them: three domes in one stroke")
    lv.dog("mao_1", -360, DOG_Y).dog("mao_2", 0, DOG_Y).dog("mao_3", 360, DOG_Y)
    lv.hive("miFengWo_1", -180, -430, "mao_1", bees=13)
    lv.hive("miFengWo_2", 180, -430, "mao_3", bees=13)
    lv.hive("miFengWo_3", -180, -250, "mao_2", bees=12)
    lv.chasing_bee("miFeng_zhui", -480, -250, "mao_1", movespeed=200, lives=8, damage=10)
    lv.hint_path(arc(-360, FOOT + 35, 120, 150) + arc(0, FOOT + 35, 120, 150) + arc(360, FOOT + 35, 120, 150))
    return with_ink(lv, 0.6)


def chasers_and_shuttle(level_id):
    lv = Level(level_id, seconds=9, idea="chasing bees and a sweeping shuttle: low domes, each closed")
    lv.shuttle("pingTai", -200, -255, velocity=(2.0, 0), interval=2.0)
    lv.dog("mao_1", -200, DOG_Y).dog("mao_2", 200, DOG_Y)
    lv.chasing_bee("miFeng_zhui", -480, -300, "mao_1", movespeed=200, lives=8, damage=10)
    lv.chasing_bee("miFeng_zhui_2", 480, -300, "mao_2", movespeed=200, lives=8, damage=10)
    lv.hive("miFengWo_1", 0, -430, "mao_1", bees=15)
    lv.hive("miFengWo_2", 0, 200, "mao_2", bees=15)
    lv.hint_path(arc(-200, FOOT + 30, 130, 145) + arc(200, FOOT + 30, 130, 145))
    return with_ink(lv, 0.6)


def three_dogs_spikes(level_id):
    lv = Level(level_id, seconds=10, idea="three dogs, spikes between them, chasing bees, tight ink")
    for i, x in enumerate((-180, 180)):
        lv.spikes("diCi_%d" % (i + 1), x, GROUND_TOP + 20)
    lv.dog("mao_1", -370, DOG_Y).dog("mao_2", 0, DOG_Y).dog("mao_3", 370, DOG_Y)
    lv.chasing_bee("miFeng_zhui", -480, 300, "mao_1", movespeed=200, lives=8, damage=10)
    lv.chasing_bee("miFeng_zhui_2", 480, 300, "mao_3", movespeed=200, lives=8, damage=10)
    lv.hive("miFengWo_1", -180, -400, "mao_2", bees=14)
    lv.hive("miFengWo_2", 180, -400, "mao_2", bees=14)
    lv.hive("miFengWo_3", 0, 150, "mao_1", bees=12)
    lv.hint_path(arc(-370, FOOT + 35, 120, 150) + [(-185, -390)] + arc(0, FOOT + 35, 120, 150) + [(185, -390)] +
                 arc(370, FOOT + 35, 120, 150))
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
    (2011, sweeping_shuttle),  # 31, breather
    (2012, spiked_pit),
    (2013, spikes_between),
    (2014, pillar_over_spikes),
    (2015, chasing_bee),
    (2016, three_dogs),
    (2017, tent_on_post),
    (2018, chasers_and_shuttle),
    (2019, three_dogs_spikes),
    (2020, pillars_over_spikes),  # 40, peak
]

LEVELS = [lambda level_id=level_id, design=design: design(level_id) for level_id, design in ORDER]
