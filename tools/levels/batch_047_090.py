"""Levels 47-90 of the order table: the middle of the game.

The lazy answers of the first levels (a line laid over the dog, a dome of any size, a ring) stop
working here: hives stand on the ground beside the dogs, so bees come in under a flat line and a
dome big enough to be drawn without thought takes the hive in with the dog; dogs wait under low
tables that cut a dome or a ring, on thin pillars over spikes, or two of them each under its own
table. Spikes, pillars, shuttles, chasing bees and low ceilings were met in levels 21-46; here
each comes back over a single dog first (47-52) before they are combined.

Canvas units (1080 x 1920, origin at the centre, y up); the ground's top is at y = -500.
"""
import math

from batch_rework import REWORKED
from batch_variety_a import REWORKED as REWORKED_FOR_VARIETY
from levelkit import Level, GROUND_TOP

FOOT = GROUND_TOP + 4          # where a hint's feet touch the ground
DOG_Y = GROUND_TOP + 70        # a dog's centre standing on the ground
HIVE_Y = GROUND_TOP + 65       # a hive standing on the ground
DOG_TOP = DOG_Y + 60
STUMP_TOP = GROUND_TOP + 50   # a stump that lifts a hive between two tables over the rail joining their cloaks
BELOW = GROUND_TOP - 40        # hint legs are drawn into the ground, so a hand a little high still reaches it


def arc(cx, cy, r, a0=180, a1=0, n=48):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * k / n)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * k / n))) for k in range(n + 1)]


def cloak(x, top, half):
    """Over a table: down to the ground on both sides of it (the dog below), over its top."""
    return [(x - half, BELOW), (x - half, top + 30), (x - half + 40, top + 55), (x + half - 40, top + 55),
            (x + half, top + 30), (x + half, BELOW)]


def add_table(lv, name, x, width, gap=12):
    """A table just over a dog's head (standing at x): no room for a dome or a ring under it."""
    top = DOG_TOP + gap + 40
    lv.platform(name, x, top - 20, width, 40)
    return top


def ground_hive(lv, name, x, target="mao", bees=16, interval=0.1):
    lv.hive(name, x, HIVE_Y, target=target, bees=bees, interval=interval)


def clamp_hive(x):
    """A hive's x kept on the screen, clear of the side walls."""
    return max(-470, min(470, x))


def spike_row(lv, prefix, xs):
    for i, x in enumerate(xs):
        lv.spikes(f"{prefix}_{i}", x, GROUND_TOP + 20)


def fit_ink(lv, share=0.52):
    """Ink enough that the hint spends about `share` of it (two stars, and room for a steadier hand)."""
    lv.ink = max(lv.ink, int(math.ceil(len(lv.hint) / share)))
    return lv


# --- kinds of level ----------------------------------------------------------------------------
def table_level(lid, idea, x=0, width=220, hive_dx=300, ink=90, seconds=8, bees=16, high_hive=None,
                chaser=None, health=None, spikes=(), shuttle=None, share=0.62, far_side=12):
    """One dog under a table, a hive on the ground beside it (and, with `far_side` bees, another on the
    other side, so a wall or a lean-to on one side will not do): the stroke is a cloak over the table."""
    lv = Level(lid, ink=ink, seconds=seconds, idea=idea)
    spike_row(lv, "diCi", spikes)
    lv.dog("mao", x, DOG_Y, health=health)
    top = add_table(lv, "table", x, width)
    ground_hive(lv, "miFengWo_1", x + hive_dx, bees=bees)
    if high_hive:
        lv.hive("miFengWo_2", high_hive[0], high_hive[1], bees=high_hive[2], interval=0.1)
    if far_side:
        ground_hive(lv, "miFengWo_3", clamp_hive(x - math.copysign(290, hive_dx)), bees=far_side)
    if chaser:
        lv.chasing_bee("miFeng_1", chaser[0], chaser[1], movespeed=chaser[2], lives=8, damage=10)
    if shuttle:
        lv.shuttle("pingTai_1", shuttle[0], shuttle[1], velocity=shuttle[2], interval=shuttle[3])
    lv.hint_path(cloak(x, top, width / 2 + 35))
    return fit_ink(lv, share)


def pillar_level(lid, idea, x=0, width=40, top=-200, ink=150, seconds=8, hives=((-290, 12), (290, 12)),
                 spikes=(-80, 80), health=None, high_hive=None, table=None, shuttle=None):
    """A dog on a thin pillar over spikes, bees from the ground: a tall bell from the ground up round it
    (or, with a table over the dog, a cloak from the ground over the table)."""
    lv = Level(lid, ink=ink, seconds=seconds, idea=idea)
    lv.ledge("pillar", x - width / 2, x + width / 2, top)
    lv.dog("mao", x, top + 60, health=health)
    if table:
        ttop = top + 120 + 12 + 40
        lv.platform("table", x, ttop - 20, table, 40)
    spike_row(lv, "diCi", [x + s for s in spikes])
    for i, (dx, n) in enumerate(hives):
        ground_hive(lv, f"miFengWo_{i + 1}", x + dx, bees=n)
    if high_hive:
        lv.hive("miFengWo_3", high_hive[0], high_hive[1], bees=high_hive[2], interval=0.1)
    if shuttle:
        lv.shuttle("pingTai_1", shuttle[0], shuttle[1], velocity=shuttle[2], interval=shuttle[3])
    if table:
        lv.hint_path(cloak(x, ttop, table / 2 + 35))
    else:
        r = 170
        lv.hint_path([(x - r, BELOW)] + arc(x, top + 60, r) + [(x + r, BELOW)])
    return fit_ink(lv)


def two_tables_level(lid, idea, xa=-280, xb=220, width=200, ink=150, seconds=8, hives=((0, 16, "mao_1"),),
                     share=0.52, shuttle=None, pillars=(None, None), chaser=None):
    """Two dogs under two tables: one stroke cloaks both. A dog may stand on a thin pillar (the top
    given in `pillars`), its table over it, spikes at the pillar's foot."""
    lv = Level(lid, ink=ink, seconds=seconds, idea=idea)
    tops = []
    for i, (x, pillar) in enumerate(zip((xa, xb), pillars)):
        rise = 0
        if pillar is not None:
            lv.ledge(f"pillar_{i + 1}", x - 20, x + 20, pillar)
            spike_row(lv, f"diCi_{i + 1}", (x - 80, x + 80))
            rise = pillar - GROUND_TOP
        lv.dog(f"mao_{i + 1}", x, DOG_Y + rise)
        lv.platform(f"table_{i + 1}", x, DOG_TOP + rise + 12 + 20, width, 40)
        tops.append(DOG_TOP + rise + 12 + 40)
    ta, tb = tops
    if chaser:
        lv.chasing_bee("miFeng_1", chaser[0], chaser[1], target="mao_1", movespeed=chaser[2], lives=8, damage=10)
    for i, (hx, n, target) in enumerate(hives):
        if xa < hx < xb:
            # Between the tables a hive sits on a stump, over the rail that joins the two cloaks.
            lv.block(f"stump_{i + 1}", hx, (GROUND_TOP + STUMP_TOP) / 2, 70, STUMP_TOP - GROUND_TOP)
            lv.hive(f"miFengWo_{i + 1}", hx, STUMP_TOP + 85, target=target, bees=n, interval=0.1)
        else:
            ground_hive(lv, f"miFengWo_{i + 1}", hx, target=target, bees=n)
    if shuttle:
        lv.shuttle("pingTai_1", shuttle[0], shuttle[1], velocity=shuttle[2], interval=shuttle[3])
    h = width / 2 + 35
    # Between the tables the finger runs just over the ground, not under it.
    first, second = cloak(xa, ta, h), cloak(xb, tb, h)
    rail = FOOT + 40
    way = [(first[-1][0] + 30, rail)]
    for hx in sorted({hx for hx, _, _ in hives if xa < hx < xb}):
        # over the stump, not through it: a finger held inside scenery ends the stroke
        way += [(hx - 60, rail), (hx - 40, STUMP_TOP + 35), (hx + 40, STUMP_TOP + 35), (hx + 60, rail)]
    way.append((second[0][0] - 30, rail))
    lv.hint_path(first + way + second)
    return fit_ink(lv, share)


# --- the levels, in the order table's order -----------------------------------------------------
LEVELS = [
    # 41-46 close the first act with the table and the pillar met again; 41 a breather after 40
    lambda: table_level(2021, "breather: a low table over the dog, small swarms on the ground", x=-40, hive_dx=300,
                        bees=12, far_side=10),
    lambda: pillar_level(2022, "the dog on a pillar in the open, hives on the ground both sides", x=-20, top=-250,
                         hives=((-290, 12), (290, 12))),
    lambda: table_level(2023, "the table near the right, spikes on its left", x=150, hive_dx=-300, spikes=(-40,)),
    lambda: two_tables_level(2024, "two dogs under two tables, one hive between them", xa=-300, xb=260,
                             hives=((-10, 14, "mao_1"), (470, 10, "mao_2"))),
    lambda: pillar_level(2025, "a pillar under a table on the left, the bigger swarm from the right", x=-150,
                         top=-260, hives=((-300, 10), (280, 14)), table=240),
    lambda: table_level(2026, "the table under a shuttle sweeping from the right", x=60, hive_dx=-300,
                        shuttle=(300, -190, (-3, 0), 2.0)),
    # 47-50: the table, spikes, the shuttle, the chasing bee, each alone; 50 a small peak
    lambda: table_level(1, "a low table over the dog, hives both sides: no room for a dome, so cloak the table"),
    lambda: pillar_level(603, "spikes: the dog on a thin pillar over spikes; a tall bell from the ground"),
    lambda: table_level(604, "the shuttle sweeps over the table: a cloak low enough to pass under it",
                        x=-60, hive_dx=300, shuttle=(-300, -190, (3, 0), 2.0)),
    lambda: pillar_level(605, "small peak: the dog on a pillar under a table, swarms from both sides", x=40, top=-230,
                         hives=((-290, 12), (290, 12)), table=240),
    # 51: breather
    lambda: table_level(100, "breather: the table again, swarms small", x=120, hive_dx=-300, bees=14, far_side=11),
    lambda: table_level(607, "the chasing bee: it hunts from the start; the table, cloaked quickly",
                        x=-100, hive_dx=310, chaser=(350, -100, 300)),
    lambda: table_level(608, "the table on the right, the bigger swarm on the left", x=200, hive_dx=-320),
    lambda: pillar_level(609, "a lower pillar, the bigger swarm from the right", x=60, top=-280,
                         hives=((-290, 8), (290, 16))),
    lambda: pillar_level(610, "the pillar under a wide table, the bigger swarm from the left", x=100, top=-260,
                         hives=((-300, 16), (290, 8)), table=280),
    lambda: table_level(801, "a wide table, swarms on both sides and one high", x=-170, width=300, hive_dx=340,
                        high_hive=(-400, 250, 10)),
    lambda: table_level(802, "the table in the middle, big swarms on the ground both sides", x=0, hive_dx=300,
                        far_side=16),
    lambda: two_tables_level(803, "two dogs under two tables: cloak them both",
                             hives=((-30, 12, "mao_1"), (470, 12, "mao_2"))),
    lambda: two_tables_level(804, "a dog on a pillar, a dog on the ground, a table over each", xa=-270, xb=230,
                             pillars=(-250, None), hives=((-20, 14, "mao_1"), (470, 10, "mao_2"))),
    lambda: pillar_level(805, "peak: a pillar under a table, swarms from the ground and from above", x=-120,
                         top=-200, hives=((-310, 12), (300, 12)), high_hive=(300, 300, 8), table=240),
    # 61: breather
    lambda: table_level(611, "breather: a table, small swarms both sides", x=100, hive_dx=-300, bees=14, far_side=11),
    lambda: table_level(606, "a hive on the ground, another high over the table", x=-150, hive_dx=290,
                        high_hive=(150, 350, 10)),
    lambda: table_level(101, "the table left of centre, swarms low on both sides and one high", x=-170,
                        hive_dx=330, high_hive=(-420, 300, 8)),
    lambda: two_tables_level(102, "two dogs wide apart under two tables, hives outside them", xa=-330, xb=300,
                             width=180, hives=((-30, 12, "mao_1"), (470, 12, "mao_2"))),
    lambda: pillar_level(103, "a taller pillar, bees from both sides at the ground", x=0, top=-150,
                         hives=((-300, 12), (300, 12)), ink=170),
    lambda: two_tables_level(104, "two tables, hives between and beside both", xa=-300, xb=250,
                             hives=((-20, 14, "mao_1"), (470, 12, "mao_2"), (-470, 10, "mao_1"))),
    lambda: table_level(105, "a narrow table, the chasing bee from the left", x=80, width=170, hive_dx=-290,
                        chaser=(-420, 100, 300)),
    lambda: two_tables_level(106, "two tables under a sweeping shuttle", xa=-280, xb=240,
                             hives=((-20, 14, "mao_1"), (-470, 10, "mao_1")), shuttle=(300, -170, (-2.5, 0), 2.4)),
    # 69-70: 70 a small peak
    lambda: two_tables_level(2, "two dogs on two pillars under two tables", xa=-260, xb=250, width=180,
                             pillars=(-280, -220), hives=((-470, 12, "mao_1"), (470, 12, "mao_2"))),
    lambda: pillar_level(3, "peak: a pillar under a table, three swarms", x=0, top=-210,
                         hives=((-300, 12), (300, 12)), high_hive=(-350, 300, 8), table=240),
    # 71: breather
    lambda: table_level(5, "the table near the right, a spike strip beside it", x=170, hive_dx=-330, spikes=(-60,)),
    lambda: pillar_level(6, "the pillar on the right under a table, hives left", x=200, top=-240,
                         hives=((-290, 14),), table=240),
    lambda: pillar_level(7, "a tall pillar under a table near the left", x=-170, top=-140,
                         hives=((-300, 12), (300, 14)), table=240),
    lambda: two_tables_level(9, "two tables side by side, hives outside both", xa=-250, xb=250, width=180,
                             hives=((0, 12, "mao_1"), (-470, 10, "mao_1"), (470, 10, "mao_2"))),
    lambda: table_level(10, "the table with the chasing bee from the right", x=0, hive_dx=-300,
                        chaser=(450, 150, 300)),
    lambda: pillar_level(11, "a short pillar under a table, the hives close", x=-60, top=-320,
                         hives=((-290, 12), (290, 12)), table=240),
    lambda: pillar_level(12, "a pillar under a table, the shuttle sweeping just over the cloak", x=-100, top=-300,
                         hives=((-300, 12), (300, 14)), table=240, shuttle=(-350, 0, (3, 0), 2.3)),
    lambda: pillar_level(13, "peak: a short pillar under a wide table near the right, swarms both sides", x=150,
                         top=-300, hives=((-300, 14), (290, 12)), table=280),
    # 81: breather
    lambda: table_level(14, "breather: one table, small swarms", x=-150, hive_dx=310, bees=14, far_side=11),
    lambda: pillar_level(15, "the pillar in the middle, a swarm from above too", x=0, top=-260,
                         hives=((-290, 12),), high_hive=(0, 450, 10)),
    lambda: two_tables_level(16, "two tables, a shuttle high, hives between and outside", xa=-260, xb=260,
                             width=190, hives=((0, 14, "mao_1"), (-470, 10, "mao_1")),
                             shuttle=(-300, -150, (3, 0), 2.0)),
    lambda: table_level(17, "the table, swarms both sides and one high on the left", x=40, hive_dx=-320,
                        high_hive=(-380, 320, 8)),
    lambda: table_level(18, "two hives close on one side of the table", x=-180, hive_dx=290,
                        high_hive=(200, HIVE_Y + 150, 10)),
    lambda: pillar_level(20, "a wider pillar under a table, bees from both sides", x=-40, width=60, top=-200,
                         hives=((-300, 14), (300, 12)), table=260),
    lambda: two_tables_level(21, "a pillar, a table, the chasing bee", xa=-250, xb=250, width=180,
                             pillars=(None, -240), hives=((0, 14, "mao_1"), (-470, 12, "mao_1")),
                             chaser=(-450, 200, 300)),
    lambda: table_level(22, "the table, a chasing bee and a hive high", x=60, hive_dx=-310,
                        high_hive=(350, 300, 10), chaser=(450, -100, 300)),
    # 90: a small peak
    lambda: two_tables_level(23, "peak: two tables, three hives", xa=-290, xb=230, share=0.56,
                             hives=((-30, 14, "mao_1"), (-30, 12, "mao_2"), (470, 10, "mao_2"))),
]

# Positions whose level was reworked into another design are made by batch_rework.py and
# batch_variety_a.py.
LEVELS = [make for make in LEVELS if int(make().id) not in REWORKED | REWORKED_FOR_VARIETY]
