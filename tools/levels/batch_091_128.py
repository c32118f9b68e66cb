"""Levels 91-128 of the order table (ids 24-61): the late game, where the elements meet.

Dogs stand on slopes that end in spikes, on shelves with the hives under them, on narrow bridges
over spiked pits, beside shuttles that knock an unbraced stroke; chasing bees hunt from the start;
two and three dogs stand apart. The ink is tight, so the biggest dome a careless hand draws is
small. Each design is one function; ORDER puts them on the curve (a small peak every tenth level,
a gentle breather after it).

Canvas units (1080 x 1920, origin at the centre, y up); the ground's top is at y = -500.
"""
import math

from batch_rework import REWORKED
from levelkit import Level, GROUND_TOP, arc

DOG_Y = GROUND_TOP + 60    # a dog standing on the ground
HIVE_Y = GROUND_TOP + 65   # a hive standing on the ground
FOOT = GROUND_TOP + 5      # a stroke's foot, just clear of the ground
BELOW = GROUND_TOP - 30    # legs drawn into the ground, so a hand a little high still reaches it


def fit_ink(lv, share=0.6):
    """Ink for the hint to spend `share` of it: two stars, and a tight budget."""
    lv.ink = int(math.ceil(len(lv.hint) / share))
    return lv


def on_slab(cx, cy, degrees, along, h=60, lift=60):
    """The point `lift` over the top face of a slab (centre, angle), `along` from its centre."""
    a = math.radians(degrees)
    return (cx + along * math.cos(a) - math.sin(a) * (h / 2 + lift),
            cy + along * math.sin(a) + math.cos(a) * (h / 2 + lift))


def spike_row(lv, prefix, x0, count, y=GROUND_TOP + 20):
    for i in range(count):
        lv.spikes(f"{prefix}_{i}", x0 + 120 * i, y)


# --- kinds of level --------------------------------------------------------------------------

def chaser_side(lid, idea, x=-60, side=1, hive=None, chaser=(420, 200, 200), health=3, r=170, seconds=8,
                share=0.6, spikes=()):
    """A red bee hunts from one side from the start: a dome begun on its side closes in time; one
    drawn the usual way round lets it in."""
    lv = Level(lid, seconds=seconds, idea=idea)
    lv.dog("mao", x, DOG_Y, health=health)
    for i, sx in enumerate(spikes):
        lv.spikes(f"diCi_{i}", sx, GROUND_TOP + 20)
    if hive:
        lv.hive("miFengWo_1", hive[0], hive[1], bees=hive[2], interval=0.1)
    lv.chasing_bee("miFeng_1", x + side * chaser[0], chaser[1], movespeed=chaser[2])
    pts = arc(x, FOOT, r, r, 0, 180) if side > 0 else arc(x, FOOT, r, r, 180, 0)
    lv.hint_path([(x + side * (r + 0), BELOW)] + pts + [(x - side * r, BELOW)])
    return fit_ink(lv, share)


def three_dogs(lid, idea, xs=(-330, 0, 330), ys=None, hives=(), r=150, seconds=9, share=0.62, ledges=()):
    """Three dogs apart, hives between them: three small domes in one stroke."""
    lv = Level(lid, seconds=seconds, idea=idea)
    ys = ys or [DOG_Y] * 3
    for name, x0, x1, top in ledges:
        lv.ledge(name, x0, x1, top)
    for i, (x, y) in enumerate(zip(xs, ys)):
        lv.dog(f"mao_{i + 1}", x, y)
    for i, (hx, hy, n, target) in enumerate(hives):
        lv.hive(f"miFengWo_{i + 1}", hx, hy, target=f"mao_{target}", bees=n, interval=0.1)
    pts = []
    for x, y in zip(xs, ys):
        pts += arc(x, y - 32, r, r, 180, 0)
    lv.hint_path(pts)
    return fit_ink(lv, share)



def spring_ceiling(lid, idea, x=0, hives=((-420, 14), (420, 14)), spikes_y=-90, seconds=8, share=0.6,
                   r=170):
    """A dog on a spring under a row of spikes: the spring throws it up when the stroke ends; the
    stroke must shelter it from the bees and keep it off the spikes."""
    lv = Level(lid, seconds=seconds, idea=idea)
    lv.spring("node_spring", x, GROUND_TOP + 45, bounciness=0.9)
    lv.dog("mao", x, GROUND_TOP + 150)
    lv.platform("ceiling", x, spikes_y + 40, 420, 40)
    for i in range(3):
        lv.spikes(f"diCi_{i}", x - 120 + 120 * i, spikes_y, rotation=180)
    for i, (hx, n) in enumerate(hives):
        lv.hive(f"miFengWo_{i + 1}", x + hx, HIVE_Y, bees=n, interval=0.1)
    lv.hint_path([(x - r, BELOW)] + arc(x, GROUND_TOP + 90, r, 200) + [(x + r, BELOW)])
    return fit_ink(lv, share)



def overhang(lid, idea, dogs=(-1,), gap=14, reach=110, hives=((150, HIVE_Y, 14, 1),), seconds=8,
             share=0.62, chaser=None, spikes=(), health=None, inset=90, rail=FOOT + 45, lean=170,
             middle=(), insets=None, gaps=None, shuttle=None, extra_bees=0):
    """Dogs under shelves that jut from the screen's sides just over their heads: no room for a dome,
    so the stroke leans from the ground up onto the shelf's end, where the bees' push only wedges
    it tighter. Each shelf dog is given by its side: -1 under a shelf from the left, +1 from the
    right; `middle` dogs stand in the open between them, and the stroke runs over them in a dome."""
    lv = Level(lid, seconds=seconds, idea=idea)
    if spikes:
        rail = max(rail, GROUND_TOP + 80)  # clear of the spikes' points, even drawn 30 low
    sides = sorted(dogs)
    insets = insets or [inset] * len(sides)
    gaps = gaps or [gap] * len(sides)
    count = len(sides) + len(middle)
    names = iter(f"mao_{k + 1}" for k in range(count)) if count > 1 else iter(["mao"])
    parts = []
    for k, side in enumerate(sides):
        top = DOG_Y + 60 + gaps[k] + 40
        x = side * (540 - insets[k])
        lv.dog(next(names), x, DOG_Y, health=health)
        end = x - side * reach        # the shelf's free end, past the dog
        wall = side * 560
        lv.platform(f"shelf_{k + 1}", (end + wall) / 2, top - 20, abs(wall - end), 40)
        leg = end - side * lean
        part = [(end + side * 140, top + 40), (end - side * 10, top + 40), (leg, rail)]
        parts.append((x, part if side < 0 else part[::-1]))
    for mx in middle:
        mx, h = mx if isinstance(mx, tuple) else (mx, 0)
        if h:  # a block under the dog: the domes that stand on it hang over its edges
            lv.ledge(f"block_{mx}", mx - 80, mx + 80, GROUND_TOP + h)
        lv.dog(next(names), mx, DOG_Y + h, health=health)
        parts.append((mx, [(mx - 200, rail)] + arc(mx, FOOT + 20, 165, 165 + h, 175, 5) + [(mx + 200, rail)]))
    parts.sort(key=lambda p: p[0])
    pts = [q for _, part in parts for q in part]
    if pts[0][1] == rail:
        pts[0] = (pts[0][0], BELOW)
    if pts[-1][1] == rail:
        pts[-1] = (pts[-1][0], BELOW)
    for k, (hx, hy, n, target) in enumerate(hives):
        name = f"mao_{target}" if count > 1 else "mao"
        lv.hive(f"miFengWo_{k + 1}", hx, hy, target=name, bees=n + extra_bees, interval=0.1)
    for k, sx in enumerate(spikes):
        lv.spikes(f"diCi_{k}", sx, GROUND_TOP + 20)
    if chaser:
        lv.chasing_bee("miFeng_1", chaser[0], chaser[1], target="mao" if count == 1 else f"mao_{chaser[3]}",
                       movespeed=chaser[2])
    if shuttle:
        lv.shuttle("pingTai_1", shuttle[0], shuttle[1], velocity=shuttle[2], interval=shuttle[3])
    lv.hint_path(pts)
    return fit_ink(lv, share)


# Every design, by a label of its own (the numbers they were first tried under).
DESIGNS = {
    25: lambda i: overhang(i, "two shelves with room over the dogs", extra_bees=5, dogs=(-1, 1), gaps=(22, 22), reach=130,
                           hives=((-70, HIVE_Y, 15, 1), (70, HIVE_Y, 15, 2))),
    26: lambda i: three_dogs(i, "three dogs apart, hives between them on the ground", xs=(-360, 0, 360), r=150, share=0.66,
                             hives=((-180, HIVE_Y, 12, 1), (180, HIVE_Y, 12, 3), (0, 200, 10, 2))),
    29: lambda i: overhang(i, "two shelves, the hives hanging over the middle", dogs=(-1, 1), spikes=(0,), extra_bees=4,
                           hives=((-60, -330, 14, 1), (60, -330, 14, 2))),
    32: lambda i: overhang(i, "two shelves of two heights, the hives off centre", extra_bees=5, dogs=(-1, 1), gaps=(14, 35),
                           insets=(120, 80), hives=((120, HIVE_Y, 15, 1), (-80, HIVE_Y, 13, 2)), share=0.66),
    33: lambda i: overhang(i, "two shelves, the red bee from above", extra_bees=5, dogs=(-1, 1), share=0.66,
                           hives=((0, HIVE_Y, 14, 2),), chaser=(0, 300, 200, 1), health=3),
    34: lambda i: overhang(i, "three dogs: two under shelves, one on a block between", extra_bees=5, dogs=(-1, 1),
                           middle=((0, 100),), hives=((-200, HIVE_Y, 12, 1), (200, HIVE_Y, 12, 3), (0, 350, 12, 2)),
                           share=0.66, reach=90, insets=(80, 80)),
    35: lambda i: overhang(i, "a shelf on the left, a dog on a block on the right", dogs=(-1,), share=0.66,
                           middle=((250, 140),), hives=((-60, HIVE_Y, 16, 1), (480, HIVE_Y, 14, 2))),
    36: lambda i: overhang(i, "a shelf on the right, a dog on a low block on the left", extra_bees=5, dogs=(1,), share=0.66,
                           middle=((-260, 70),), hives=((40, HIVE_Y, 16, 2), (-480, HIVE_Y, 12, 1))),
    37: lambda i: overhang(i, "two shelves, the shuttle sweeping over the hives", dogs=(-1, 1),
                           hives=((-30, HIVE_Y, 14, 1), (30, HIVE_Y, 14, 2)), shuttle=(-150, -250, (2, 0), 1.5)),
    38: lambda i: overhang(i, "two shelves wide apart, deep under them", extra_bees=5, dogs=(-1, 1), insets=(60, 60), share=0.66,
                           reach=120, hives=((-100, HIVE_Y, 16, 1), (100, HIVE_Y, 16, 2))),
    39: lambda i: overhang(i, "two shelves, spikes at the feet of the stroke", dogs=(-1, 1), share=0.64,
                           hives=((-60, HIVE_Y, 14, 1), (60, HIVE_Y, 14, 2)), spikes=(-180, 180)),
    41: lambda i: overhang(i, "two shelves, the red bee from below the middle", insets=(130, 80), dogs=(-1, 1), share=0.64,
                           hives=((-60, HIVE_Y, 14, 1), (60, HIVE_Y, 12, 2)), chaser=(0, -300, 180, 2), health=5),
    42: lambda i: overhang(i, "two shelves, long reach, the hives close", gaps=(14, 45), dogs=(-1, 1), reach=160, insets=(110, 110),
                           hives=((-90, HIVE_Y, 15, 1), (90, HIVE_Y, 15, 2)), share=0.64),
    43: lambda i: overhang(i, "a shelf left, a dog on a block in the middle, the hives right", dogs=(-1,),
                           middle=((60, 160),), hives=((300, HIVE_Y, 16, 1), (420, HIVE_Y, 14, 2)), share=0.66),
    44: lambda i: overhang(i, "a shelf right, a dog in the open, the shuttle over it", extra_bees=5, dogs=(1,),
                           middle=(-220,), hives=((60, HIVE_Y, 16, 2), (-480, HIVE_Y, 12, 1)), share=0.64,
                           shuttle=(-220, -150, (0, 1), 1.0)),
    45: lambda i: overhang(i, "two shelves and a dog in the open, the red bee on it", extra_bees=5, dogs=(-1, 1), middle=(0,),
                           hives=((-200, HIVE_Y, 14, 1), (200, HIVE_Y, 14, 3)), chaser=(0, 350, 180, 2),
                           share=0.66, reach=90, insets=(80, 80), health=5),
    46: lambda i: overhang(i, "two shelves, the shuttle low and slow", dogs=(-1, 1), share=0.64,
                           hives=((-60, HIVE_Y, 16, 1), (60, HIVE_Y, 16, 2)), shuttle=(100, -300, (-1.5, 0), 1.5)),
    47: lambda i: overhang(i, "two shelves, the left dog nearer the end", dogs=(-1, 1), insets=(140, 90),
                           hives=((-20, HIVE_Y, 14, 1), (100, HIVE_Y, 14, 2))),
    48: lambda i: spring_ceiling(i, "a spring under spikes off to the left", x=-180, hives=((-300, 14), (330, 16))),
    49: lambda i: overhang(i, "two shelves, a swarm from high on the left, one from the ground", dogs=(-1, 1),
                           insets=(100, 130), gaps=(10, 10), share=0.66, reach=130,
                           hives=((-40, HIVE_Y, 15, 2), (-300, 200, 12, 1), (90, HIVE_Y, 12, 1))),
    50: lambda i: chaser_side(i, "the red bee from the left: start the dome on its side", x=80, side=-1,
                              hive=(330, HIVE_Y, 14), chaser=(420, 200, 200)),
    51: lambda i: chaser_side(i, "the red bee from the right, spikes on the left", x=-60, health=2,
                              hive=(-330, HIVE_Y, 14), chaser=(420, 100, 260), spikes=(-300,)),
    52: lambda i: overhang(i, "two shelves, weak dogs, the red bee from low on the left", dogs=(-1, 1), health=4, share=0.66,
                           hives=((-50, HIVE_Y, 14, 1), (50, HIVE_Y, 14, 2)), chaser=(-250, -300, 200, 2)),
    53: lambda i: overhang(i, "two shelves, tight ink, big swarms", dogs=(-1, 1), share=0.66,
                           hives=((-60, HIVE_Y, 18, 1), (60, HIVE_Y, 18, 2))),
    54: lambda i: overhang(i, "two shelves, the red bee from the right, spikes by the left foot", dogs=(-1, 1),
                           hives=((-40, HIVE_Y, 14, 1), (40, HIVE_Y, 14, 2)), spikes=(-200,), chaser=(300, 300, 180, 1),
                           health=5),
    56: lambda i: overhang(i, "two shelves, one hive, two swarms' worth", extra_bees=5, dogs=(-1, 1), share=0.66, reach=130,
                           hives=((0, HIVE_Y, 22, 1), (0, HIVE_Y + 150, 14, 2))),
    58: lambda i: overhang(i, "three dogs: two under shelves, a third under a red bee", dogs=(-1, 1),
                           middle=(0,),
                           hives=((-210, HIVE_Y, 14, 1), (210, HIVE_Y, 14, 3)), chaser=(0, 300, 160, 2),
                           share=0.64, reach=90, insets=(80, 80), health=6),
    59: lambda i: overhang(i, "a shelf left, a dog on a block right, a hive over the shelf's end", dogs=(-1,),
                           share=0.64, middle=((280, 140),), hives=((-60, -120, 16, 1), (480, HIVE_Y, 14, 2))),
    60: lambda i: overhang(i, "a shelf right, a dog on a block left hunted by the red bee", dogs=(1,), share=0.64,
                           middle=((-250, 90),), hives=((20, HIVE_Y, 16, 2), (-490, HIVE_Y, 12, 1)), chaser=(-250, 350, 180, 1),
                           health=6),
    61: lambda i: overhang(i, "two shelves, four hives, spikes in the middle", dogs=(-1, 1), share=0.64, spikes=(0,),
                           hives=((-110, HIVE_Y, 10, 1), (110, HIVE_Y, 10, 2), (-60, -100, 8, 2), (60, -100, 8, 1))),
}

# The designs in the order table's order, positions 91-128 (ids 24-61): 100, 110 and 120 small
# peaks (each harder than the level before), 101, 111 and 121 gentle breathers.
ORDER = [30, 41, 37, 26, 55, 31, 32, 40, 33, 54,   # 91-100
         50, 44, 45, 46, 25, 57, 38, 42, 36, 24,   # 101-110
         None, 35, 39, 56, 34, 49, 43, 53, 58, 61, # 111-120
         48, 47, None, 52, 29, 59, 60, 51]         # 121-128

# Positions whose level was reworked into another design are made by batch_rework.py, by
# batch_variety_c.py where ORDER holds None, and by the batch that replaced it where the design is
# no longer here (batch_variety_b.py).
LEVELS = [lambda n=n, k=k: DESIGNS[k](24 + n) for n, k in enumerate(ORDER) if k in DESIGNS and 24 + n not in REWORKED]
