"""Levels 129-166 (ids 62-99), the last of the order table: every element together. Dogs on
pillars with the bees from below (a bell that hugs the pillar, not a dome), shuttles sweeping over
them, chasing bees, spikes on the floor, ledges and pits, two and three dogs, tight ink; small peaks
at 130, 140, 150 and 160, breathers after them, and a finale at 166. docs/levels.md has the table
and the checker's figures."""
import math

from batch_rework import REWORKED
from levelkit import Level, GROUND_TOP, arc

DOG_R = 60


def with_ink(lv, share):
    """Ink for the hint to spend `share` of it: two stars (a third needs a quicker stroke)."""
    lv.ink = int(math.ceil(len(lv.hint) / share))
    return lv


def pillar(lv, name, x, top, width=150):
    """A pillar from the ground up to `top`; returns where a dog on it stands (its centre)."""
    lv.ledge(name, x - width / 2, x + width / 2, top)
    return (x, top + DOG_R)


def bell(x, top, width=150, drop=None, gap=36, lift=45, stand=GROUND_TOP, stand_right=None):
    """A bell over a pillar's dog: legs down the pillar's sides to what they stand on (the ground
    unless `stand` says, and `stand_right` for the right leg on a slope; `drop` hangs them that far
    below the dog instead), a flat crown just over the dog."""
    half = width / 2 + gap
    crown = top + 2 * DOG_R + lift
    foot = stand + 6 if drop is None else top - drop
    foot_right = foot if stand_right is None else stand_right + 6
    return [(x - half, foot), (x - half, crown - 20), (x - half + 20, crown),
            (x + half - 20, crown), (x + half, crown - 20), (x + half, foot_right)]


class Slope:
    """A static slab whose top face runs straight from (x0, y0) to (x1, y1)."""

    def __init__(self, x0, y0, x1, y1, depth=80):
        self.x0, self.y0, self.x1, self.y1, self.depth = x0, y0, x1, y1, depth

    def at(self, x):
        return self.y0 + (x - self.x0) * (self.y1 - self.y0) / (self.x1 - self.x0)

    def build(self, lv, name="slope"):
        length = math.hypot(self.x1 - self.x0, self.y1 - self.y0)
        a = math.atan2(self.y1 - self.y0, self.x1 - self.x0)
        cx = (self.x0 + self.x1) / 2 + math.sin(a) * self.depth / 2
        cy = (self.y0 + self.y1) / 2 - math.cos(a) * self.depth / 2
        lv.slope(name, cx, cy, length, math.degrees(a), h=self.depth)


def bells(spots, width=150, drop=None, gap=36, lift=45, hop=90, bridge=None, slope=None):
    """Bells over several pillars, left to right, the finger kept down between them: up over the
    floor (and whatever stands on it) and down to the next bell's foot."""
    pts = []
    for spot in sorted(spots):
        x, top = spot[0], spot[1]
        if len(spot) > 2 and spot[2] == "slope":
            half = width / 2 + gap
            one = bell(x, slope.at(x), width, drop, gap, lift, slope.at(x - half), slope.at(x + half))
        else:
            one = bell(x, top, width, drop, gap, lift, top if len(spot) > 2 else GROUND_TOP)
        if pts and bridge is not None:  # flat across, over whatever stands on the floor
            pts += [(pts[-1][0], bridge), (one[0][0], bridge)]
        elif pts:
            (ax, ay), (bx, by) = pts[-1], one[0]
            pts.append(((ax + bx) / 2, max(ay, by) + hop))
        pts += one
    return pts


# --- the one design, dressed in every element ------------------------------------------------

def pillars(level_id, spots, idea, seconds=9, bees=14, share=0.6, width=150, gap=36, lift=45, drop=None,
            hives=None, spikes=(), shuttle=None, chasers=(), follower=None, springs=(), ledges=(),
            health=None, hop=90, bridge=None, slope=None):
    """Dogs on pillars (x, top), on the ground (top at GROUND_TOP) or on a ledge (x, top, "on"), the
    bees from below and around: each dog wants a bell hugging its pillar, all in one stroke;
    `hives` are (x, y, dog index) and default to one beside each pillar."""
    lv = Level(level_id, seconds=seconds, idea=idea)
    names = []
    if slope:
        slope.build(lv)
    for i, spot in enumerate(spots, 1):
        x, top = spot[0], spot[1]
        if len(spot) > 2 and spot[2] == "slope":
            top = slope.at(x)
        if len(spot) == 2 and top > GROUND_TOP:
            pillar(lv, f"pillar_{i}", x, top, width)
        name = "mao" if len(spots) == 1 else f"mao_{i}"
        lv.dog(name, x, top + DOG_R, health)
        names.append(name)
    for k, (x, top) in enumerate(ledges, 1):
        lv.ledge(f"ledge_{k}", x[0], x[1], top)
    if hives is None:
        hives = []
        for i, (x, top, *_) in enumerate(spots):
            hives.append((x - 190 if x > -300 else x + 190, -440, i))
    for k, (hx, hy, dog) in enumerate(hives, 1):
        lv.hive(f"miFengWo_{k}", hx, hy, names[dog], bees=bees)
    for k, (sx, sy) in enumerate(spikes, 1):
        lv.spikes(f"diCi_{k}", sx, sy)
    if shuttle:
        lv.shuttle("shuttle", *shuttle)
    for k, (cx, cy, dog) in enumerate(chasers, 1):
        lv.chasing_bee(f"miFeng_chase_{k}", cx, cy, names[dog])
    if follower:
        lv.follower("follower", *follower)
    for k, (sx, sy) in enumerate(springs, 1):
        lv.spring("node_spring" if k == 1 else f"spring_{k}", sx, sy)
    lv.hint_path(bells(list(spots), width, drop, gap, lift, hop, bridge, slope))
    return with_ink(lv, share)


def floor_spikes(xs):
    return [(x, GROUND_TOP + 20) for x in xs]


G = GROUND_TOP
DESIGNS = {
    # 129
    62: dict(spots=[(-250, -200), (250, G)], idea="a dog up on a pillar, one on the ground: a bell for each, the first one's legs long",
             hives=[(0, -290, 0), (460, -440, 1), (-460, -440, 0)], bees=15),
    # 130, peak
    63: dict(spots=[(-250, -200), (250, -260)], idea="peak: two dogs on two pillars, the bees from below: two bells in one stroke",
             hives=[(0, -440, 0), (10, -280, 1), (450, -440, 1)], bees=14, share=0.62),
    # 131, breather
    64: dict(spots=[(-200, -330), (200, -330)], idea="breather: two low pillars, the hives below", hives=[(0, -410, 1), (-440, -440, 0)],
             bees=12, share=0.45, seconds=8),
    65: dict(spots=[(200, -180), (-250, G)], idea="the pillar beside spikes, a hive at its foot: a bridge over the hive to the other bell",
             hives=[(-25, -440, 0), (-460, -440, 1)], spikes=floor_spikes([385, 495]), bees=16, bridge=-320),
    66: dict(spots=[(-200, -240)], idea="a shuttle sweeps just over the pillar: a tall stroke is knocked, a low bell ducks it",
             hives=[(40, -440, 0), (-420, -440, 0)], shuttle=(0, -0, (1.2, 0), 1.5), bees=14),
    67: dict(spots=[(60, -160), (-330, G)], idea="a chasing bee from the sky and bees from below: the bells must be quick and closed",
             hives=[(-140, -280, 0), (300, -440, 0), (-480, -440, 1)], chasers=[(-420, 550, 0)], bees=13,
             shuttle=(-200, 250, (1.4, 0), 1.5)),
    68: dict(spots=[(-300, -300), (0, -200), (300, -100)], idea="three dogs on a staircase of pillars, bees below each",
             hives=[(-150, -440, 0), (150, -440, 1), (450, -440, 2)], bees=12, share=0.62, seconds=10),
    69: dict(spots=[(180, -220), (-280, -320)], idea="a hive between the dogs at their height, one below each side: the bells' sides must hold",
             hives=[(-60, -150, 0), (420, -440, 0), (-480, -440, 1)], bees=15),
    70: dict(spots=[(-260, -250), (260, -250)], idea="two equal pillars, a hive between them below and one above",
             hives=[(0, -440, 0), (0, 250, 1)], bees=15, shuttle=(-250, 120, (1.6, 0), 1.5)),
    71: dict(spots=[(0, -120), (-300, -300)], idea="a tall pillar, a low one and a spring: a bell leg on the spring is bounced off",
             hives=[(-150, -420, 0), (400, -440, 0), (-480, -440, 1)], springs=[(230, G + 45)], bees=15),
    72: dict(spots=[(-330, -200), (330, -200)], idea="two dogs at the edges, spikes between them: the bridge between the bells must stay up",
             hives=[(0, -290, 0), (0, 150, 1)], spikes=floor_spikes([-120, 0, 120]), bees=14, bridge=-380,
             shuttle=(-200, 300, (1.6, 0), 1.5)),
    # 140, peak
    73: dict(spots=[(-340, -280), (0, -160), (340, -280)], idea="peak: three dogs, the middle one highest, bees below all",
             hives=[(-165, -440, 0), (165, -440, 2), (0, -440, 1)], bees=12, share=0.62, seconds=10),
    # 141, breather
    74: dict(spots=[(-250, G), (250, -330)], idea="breather: a dog on the ground, one on a low pillar", hives=[(0, -410, 1), (-470, -440, 0)],
             bees=12, share=0.45, seconds=8),
    75: dict(spots=[(-200, -200), (330, -330)], idea="a shuttle rising and falling between the pillars, a hive over it",
             hives=[(-480, -440, 0), (60, 0, 1)], shuttle=(60, -300, (0, 1.0), 1.2), bees=15),
    76: dict(spots=[(300, -160), (-250, 0, "slope")], idea="a dog on a slope and one on a high pillar: the bell's legs follow the slope",
             slope=Slope(-540, -380, 60, -510), hives=[(480, -440, 0), (-480, -290, 1), (30, -250, 0)], bees=16),
    77: dict(spots=[(-220, -240), (220, -240)], idea="two dogs, two chasing bees crossing the screen",
             hives=[(0, -440, 0), (440, -440, 1)], chasers=[(420, 330, 0), (-420, 330, 1)], bees=14),
    78: dict(spots=[(0, -250), (-370, G), (370, G)], idea="a dog on a pillar between two on the ground, its hives at the pillar's foot: bridges over them",
             hives=[(-175, -440, 0), (175, -440, 0), (-490, -200, 1), (490, -200, 2)], bees=13, share=0.62, seconds=10, bridge=-300),
    80: dict(spots=[(100, -200), (400, -320)], idea="a ledge on the left, a hive on it: the bees come over the ledge at the pillar",
             hives=[(-300, -100, 0), (-100, -440, 1), (250, -100, 1)], ledges=[((-540, -250), -180)], bees=15),
    81: dict(spots=[(-300, -200), (-60, -260), (260, -150)], idea="three dogs, two hives below, tight ink",
             hives=[(-480, -440, 0), (100, -250, 2)], bees=14, share=0.64, seconds=10),
    82: dict(spots=[(250, -220), (-250, -300)], idea="a shuttle sliding over the floor between the pillars", hives=[(-470, -440, 1), (470, -440, 0)],
             shuttle=(0, -470, (0.8, 0), 1.2), bees=15, hop=150),
    # 150, peak
    83: dict(spots=[(-330, -160), (0, -300), (330, -160)], idea="peak: three dogs in a valley of pillars, spikes at the edges",
             hives=[(-165, -280, 0), (165, -280, 2), (0, -50, 1)], spikes=floor_spikes([-480, 480]), bees=17,
             share=0.62, seconds=10),
    # 151, breather
    84: dict(spots=[(-250, -300), (250, G)], idea="breather: a low pillar and a dog on the ground, the hives far", hives=[(0, -410, 0), (470, -440, 1)],
             bees=12, share=0.45, seconds=8),
    85: dict(spots=[(0, -200), (-380, -330)], idea="a chasing bee low from the side, bees from below: close the bells before it arrives",
             hives=[(-190, -410, 0), (230, -440, 0), (-190, -250, 1)], chasers=[(480, -350, 0)], bees=14),
    86: dict(spots=[(-200, -280), (200, -180)], idea="two dogs, a chasing bee for the lower one",
             hives=[(0, -440, 1), (-420, -440, 0)], chasers=[(450, 300, 0)], bees=14),
    87: dict(spots=[(0, -180), (330, -330, "on")], idea="a pillar in a pit beside a ledge: the bell's legs go down into the pit",
             hives=[(-185, -440, 0), (500, -230, 1), (100, 300, 1)], ledges=[((-540, -260), -330), ((200, 540), -330)], bees=14),
    89: dict(spots=[(-100, -140), (330, 0, "slope")], idea="a high pillar and a dog on a rising slope, hives below, beside and above",
             slope=Slope(20, -510, 540, -360), hives=[(-330, -440, 0), (120, -200, 0), (100, 400, 1)], bees=13),
    90: dict(spots=[(-340, -300), (-100, -200), (140, -300)], idea="three dogs in a zigzag of pillars, the hives low and high",
             hives=[(-480, -440, 0), (-100, 250, 1), (400, -440, 2)], bees=13, share=0.64, seconds=10),
    91: dict(spots=[(-200, -260), (250, G)], idea="spikes on the floor between, a shuttle coming down on the pillar: duck and hug",
             hives=[(-420, -440, 0), (470, -440, 1)], spikes=floor_spikes([25]), shuttle=(-200, 110, (0, -1.0), 1.4), bees=16, bridge=-390),
    92: dict(spots=[(-150, -240), (150, -240)], idea="two dogs side by side on pillars, chasing bees from both sides",
             hives=[(-400, -440, 0), (400, -440, 1)], chasers=[(-480, 300, 1), (480, 300, 0)], bees=14),
    # 160, peak
    93: dict(spots=[(-340, -200), (0, -280), (340, -200)], idea="peak: three dogs, a shuttle over them and a chasing bee",
             hives=[(-170, -440, 0), (170, -440, 2), (0, 80, 1)], chasers=[(-450, 500, 1)], shuttle=(-150, 260, (1.5, 0), 1.5),
             bees=15, share=0.62, seconds=10),
    # 161, breather
    94: dict(spots=[(-200, -330), (200, G)], idea="breather: a low pillar and a dog on the ground, a hive between", hives=[(0, -410, 0), (470, -440, 1)],
             bees=12, share=0.45, seconds=8),
    96: dict(spots=[(300, -300), (-360, -250, "on")], idea="a dog on a high ledge, one on a low pillar, a chasing bee from the ledge's side",
             hives=[(40, -440, 0), (-100, -100, 1)], chasers=[(-480, 300, 0)], ledges=[((-540, -200), -250)], bees=16,
             shuttle=(-100, 250, (1.5, 0), 1.5)),
    97: dict(spots=[(-300, -220), (20, -220), (320, -300)], idea="three dogs, spikes and a spring among the pillars",
             hives=[(-480, -440, 0), (170, -250, 1), (480, -300, 2)], spikes=floor_spikes([-460]), springs=[(170, G + 45)],
             bees=13, share=0.64, seconds=10),
    98: dict(spots=[(-250, -180), (250, -300)], idea="two dogs, spikes beside the lower one's pillar, a chasing bee for it",
             hives=[(-470, -440, 0), (20, -250, 1)], spikes=floor_spikes([430]), chasers=[(-450, 450, 1)], bees=14),
    # 166, the finale
    99: dict(spots=[(-340, -260), (0, -140), (340, -260)],
             idea="finale: three dogs on pillars, spikes, a shuttle, chasing bees and hives below, beside and above",
             hives=[(-170, -440, 0), (170, -440, 2), (0, 350, 1), (-480, -100, 0)], spikes=floor_spikes([-470, 470]),
             chasers=[(450, 250, 1)], shuttle=(0, 150, (1.2, 0), 1.5), bees=12, share=0.64, seconds=11),
}

ORDER = sorted((level_id, p) for level_id, p in DESIGNS.items() if level_id not in REWORKED)
LEVELS = [lambda level_id=level_id, p=p: pillars(level_id, **p) for level_id, p in ORDER]
