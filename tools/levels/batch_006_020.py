"""Levels 6-20, reworked once the family figure and the lazy set measured them: with the hives
high, a flat line over the dog or a ring round it won every one. The ideas stay; the bees now come
from low beside the dogs (and from below), where only a stroke with its feet down keeps them off,
and from level 11 on most levels hold two dogs, which a ring round one cannot save. Levels 1-5
are the hand-made templates as they were."""
import math

from levelkit import Level, GROUND_TOP, arc

DOG_Y = GROUND_TOP + 60  # a dog standing on the ground
FOOT = GROUND_TOP + 5    # a stroke's foot, just clear of the ground


def with_ink(lv, share):
    """Ink for the hint to spend `share` of it: two stars (a third needs a quicker stroke)."""
    lv.ink = int(math.ceil(len(lv.hint) / share))
    return lv


def hives_both_sides():
    lv = Level(1005, ink=100, coins=25, seconds=7, idea="hives left and right, low")
    lv.dog("mao", 0, DOG_Y)
    lv.hive("miFengWo_1", -420, -300, "mao", bees=8)
    lv.hive("miFengWo_2", 420, -400, "mao", bees=8)
    return lv.hint_arc(0, FOOT + 20, 150, rx=120)


def on_a_ledge():
    lv = Level(1004, ink=95, coins=25, seconds=7, idea="the dog on a ledge: the dome stands on the ledge")
    lv.block("ledge", 250, -350, 460, 300)
    lv.dog("mao", 250, -140)
    lv.hive("miFengWo", -380, -150, "mao", bees=16)
    return lv.hint_arc(250, -175, 150, rx=120)


def on_a_slope():
    lv = Level(1007, ink=90, coins=25, seconds=7, idea="the dog on a slope: dog and dome slide down together")
    lv.slope("slope", 200, -330, 700, -12)
    lv.block("stop", 520, -300, 40, 400)
    lv.dog("mao", 150, -230)
    lv.hive("miFengWo", -420, -180, "mao", bees=16)
    return lv.hint_path(arc(150, -255, 130, 145, 192, -12))


def high_and_low():
    lv = Level(1001, ink=85, coins=25, seconds=8, idea="two hives on one side, high and low")
    lv.dog("mao", 200, DOG_Y)
    lv.hive("miFengWo_1", -380, 150, "mao", bees=9)
    lv.hive("miFengWo_2", -420, -420, "mao", bees=10)
    return lv.hint_arc(200, FOOT + 20, 150, rx=120)


def three_hives():
    lv = Level(1009, ink=56, coins=30, seconds=8, idea="small peak: three hives, big swarms, less ink")
    lv.dog("mao", 0, DOG_Y)
    lv.hive("miFengWo_1", -190, -430, "mao", bees=20)
    lv.hive("miFengWo_2", 195, -400, "mao", bees=20)
    lv.hive("miFengWo_3", 0, 200, "mao", bees=12)
    return lv.hint_arc(0, FOOT + 20, 140, rx=115)


def breather_ledge():
    lv = Level(1006, coins=20, seconds=7, idea="breather: two dogs on a low ledge, one hive low beside it")
    lv.block("ledge", -250, -420, 420, 160)
    lv.dog("mao_1", -320, -280).dog("mao_2", -180, -280)
    lv.hive("miFengWo", 50, -430, "mao_2", bees=11)
    lv.hint_arc(-250, -315, 185, rx=195)
    return with_ink(lv, 0.5)


def pit():
    lv = Level(1011, coins=25, seconds=8, idea="two dogs in a pit, the hives in it between them: a dome over each")
    lv.block("block_left", -410, -380, 260, 240)
    lv.block("block_right", 410, -380, 260, 240)
    lv.dog("mao_1", -150, DOG_Y).dog("mao_2", 150, DOG_Y)
    lv.hive("miFengWo_1", 0, -430, "mao_1", bees=12)
    lv.hive("miFengWo_2", 0, -300, "mao_2", bees=12)
    lv.hint_path(arc(-150, FOOT + 35, 115, 150) + arc(150, FOOT + 35, 115, 150))
    return with_ink(lv, 0.55)


def high_shelf():
    lv = Level(1008, coins=30, seconds=8, idea="two dogs on a high shelf, bees from below on both sides and from above")
    lv.block("shelf", 160, -60, 400, 60)
    lv.dog("mao_1", 70, 30).dog("mao_2", 250, 30)
    lv.hive("miFengWo_1", -170, -80, "mao_1", bees=12)
    lv.hive("miFengWo_2", 470, -120, "mao_2", bees=12)
    lv.hive("miFengWo_3", 160, 300, "mao_2", bees=8)
    lv.hint_arc(160, -5, 190, rx=215)
    return with_ink(lv, 0.5)


def slope_both_sides():
    lv = Level(1002, coins=30, seconds=8, idea="the slope again, two dogs, a hive each side")
    lv.slope("slope", -200, -330, 700, 12)
    lv.block("stop", -520, -300, 40, 400)
    lv.dog("mao_1", -230, -215).dog("mao_2", -90, -245)
    lv.hive("miFengWo_1", 400, -200, "mao_2", bees=14)
    lv.hive("miFengWo_2", -440, -260, "mao_1", bees=12)
    lv.hint_path(arc(-160, -245, 210, 200, 192, -12))
    return with_ink(lv, 0.55)


def floating_island():
    lv = Level(602, coins=30, seconds=8, idea="two dogs on a floating island, bees from every side")
    lv.platform("island", 120, -200, 500, 60)
    lv.dog("mao_1", 30, -110).dog("mao_2", 210, -110)
    lv.hive("miFengWo_1", -200, -160, "mao_1", bees=13)
    lv.hive("miFengWo_2", 410, -160, "mao_2", bees=13)
    lv.hive("miFengWo_3", 120, -330, "mao_1", bees=10)
    lv.hive("miFengWo_4", 120, 130, "mao_2", bees=12)
    lv.hint_arc(120, -145, 185, rx=205)
    return with_ink(lv, 0.55)


def side_by_side():
    lv = Level(1016, coins=30, seconds=8, idea="two dogs side by side, a hive close on each side: one snug dome")
    lv.dog("mao_1", -240, DOG_Y).dog("mao_2", -90, DOG_Y)
    lv.hive("miFengWo_1", -470, -430, "mao_1", bees=12)
    lv.hive("miFengWo_2", 140, -430, "mao_2", bees=12)
    lv.hint_arc(-165, FOOT + 30, 165, rx=185)
    return with_ink(lv, 0.5)


def apart():
    lv = Level(1017, coins=35, seconds=9, idea="two dogs apart, the hives outside them: one stroke, two domes")
    lv.dog("mao_1", -210, DOG_Y).dog("mao_2", 210, DOG_Y)
    lv.hive("miFengWo_1", -470, -430, "mao_1", bees=16)
    lv.hive("miFengWo_2", 470, -430, "mao_2", bees=16)
    lv.hive("miFengWo_3", 0, -430, "mao_2", bees=12)
    lv.hint_path(arc(-210, FOOT + 35, 125, 150) + arc(210, FOOT + 35, 125, 150))
    return with_ink(lv, 0.55)


def spring():
    lv = Level(1018, coins=35, seconds=9, idea="the spring: it bounces the dogs when the stroke ends; a tall dome")
    lv.spring("node_spring", -150, -455)
    lv.dog("mao_1", -150, -300).dog("mao_2", 150, DOG_Y)
    lv.hive("miFengWo_1", -440, -430, "mao_1", bees=12)
    lv.hive("miFengWo_2", 440, -430, "mao_2", bees=12)
    lv.hive("miFengWo_3", 20, -430, "mao_1", bees=6)
    lv.hint_path(arc(-150, FOOT + 35, 120, 330) + arc(150, FOOT + 35, 120, 150))
    return with_ink(lv, 0.55)


def two_heights():
    lv = Level(1020, coins=40, seconds=10, idea="peak of the first twenty: two dogs on two heights, three hives: dome, ramp, dome")
    lv.block("ledge", 300, -380, 400, 240)
    lv.dog("mao_1", -250, DOG_Y).dog("mao_2", 300, -200)
    lv.hive("miFengWo_1", -480, -430, "mao_1", bees=11)
    lv.hive("miFengWo_2", 490, -200, "mao_2", bees=11)
    lv.hive("miFengWo_3", 0, -430, "mao_1", bees=6)
    lv.hint_path(arc(-250, FOOT + 35, 120, 150) + [(50, -190)] + arc(300, -225, 130, 150))
    return with_ink(lv, 0.58)


def slope_pair():
    lv = Level(1019, coins=35, seconds=9, idea="two dogs on a slope, four hives, tight ink")
    lv.slope("slope", 150, -330, 800, -10)
    lv.block("stop", 520, -300, 40, 400)
    lv.dog("mao_1", 0, -212).dog("mao_2", 150, -238)
    lv.hive("miFengWo_1", -430, -180, "mao_1", bees=17)
    lv.hive("miFengWo_2", 440, -200, "mao_2", bees=17)
    lv.hive("miFengWo_3", -170, -430, "mao_1", bees=12)
    lv.hive("miFengWo_4", 330, -150, "mao_2", bees=12)
    lv.hint_path(arc(75, -250, 190, 190, 190, -10))
    return with_ink(lv, 0.64)


LEVELS = [hives_both_sides, on_a_ledge, on_a_slope, high_and_low, three_hives,
          breather_ledge, pit, high_shelf, slope_both_sides, floating_island,
          side_by_side, apart, spring, slope_pair, two_heights]
