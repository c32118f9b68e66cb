"""Levels of positions 116-140 remade where their neighbours all asked for the same thing (two
shelves in 116-124, a bell over a dog on a pillar in 129-140, the breather "a slab and a dog on
the ground"). Each level now puts side by side two or three of the shapes met before, standing on
the floor or on the steps of a staircase, so each dog wants its own shape and no single shape drawn
over every dog holds:

- **pit**: a dog down between two posts just wider than it; no room for a dome, so a flat lid
  lies across the posts' tops and the swarm's weight only presses it down.
- **table**: a dog under a low table; a cloak down to the floor on both sides, over the top.
- **slab**: a dog on a thin slab floating in the air, hives under it; a bag drawn right round it.
- **shelf**: a dog under a shelf jutting from the screen's side; a lean-to onto the shelf's end.
- **open**: a dog in the open; a dome with its feet down.

Every part's legs end `DROP` over what it stands on, so the stroke, one rigid body, settles onto
all its rests at once; between two parts the finger goes up, across and down.

Canvas units (1080 x 1920, origin at the centre, y up); the ground's top is at y = -500.
"""
import math

from batch_rework import loop
from levelkit import Level, GROUND_TOP, arc

DOG_R = 60
DROP = 45                  # a part's legs end this far over what they stand on
HIVE_UP = 65               # a hive's centre over what it stands on
EDGE = 560                 # the screen's side, where the shared walls stand


def fit_ink(lv, share):
    """Ink for the hint to spend `share` of it: two stars, and a tight budget."""
    lv.ink = int(math.ceil(len(lv.hint) / share))
    return lv


class Scene:
    """A level under construction: static steps and posts, dogs with their parts of the stroke."""

    def __init__(self, lid, idea, seconds):
        self.lv = Level(lid, seconds=seconds, idea=idea)
        self.parts = []        # (dog name, points) left to right
        self.count = 0

    def _name(self):
        self.count += 1
        return f"mao_{self.count}"

    def step(self, x0, x1, top):
        """Raised ground between two x, its top at `top`."""
        self.lv.ledge(f"step_{x0:+.0f}", x0, x1, top)
        return self

    # --- the shapes ------------------------------------------------------------------------
    def pit(self, x, base=GROUND_TOP, width=150, depth=150, post=90, reach=70, lift=40):
        name = self._name()
        rim = base + depth
        self.lv.ledge(f"post_{name[4:]}a", x - width / 2 - post, x - width / 2, rim, depth=depth + 10)
        self.lv.ledge(f"post_{name[4:]}b", x + width / 2, x + width / 2 + post, rim, depth=depth + 10)
        self.lv.dog(name, x, base + DOG_R)
        half = width / 2 + reach
        self.parts.append((name, [(x - half, rim + lift), (x + half, rim + lift)]))
        return self

    def sunk(self, x, floor, rim, width=150, reach=70, lift=40):
        """A dog down in a pit cut into raised ground the level lays out with `step`."""
        name = self._name()
        self.lv.dog(name, x, floor + DOG_R)
        half = width / 2 + reach
        self.parts.append((name, [(x - half, rim + lift), (x + half, rim + lift)]))
        return self

    def springer(self, x, base=GROUND_TOP, bounciness=1.0, half=115):
        """A dog dropped onto a spring: it is thrown up when the stroke ends, so its bell has straight
        sides up past the bounce, then the crown."""
        name = self._name()
        self.lv.spring("node_spring", x, base + 45, bounciness=bounciness)
        self.lv.dog(name, x, base + 250)
        foot = base + DROP
        self.parts.append((name, [(x - half, foot), (x - half, base + 380)] + arc(x, base + 380, half, 110) +
                           [(x + half, foot)]))
        return self

    def table(self, x, base=GROUND_TOP, width=200, gap=12, reach=35):
        name = self._name()
        self.lv.dog(name, x, base + 70)
        top = base + 70 + DOG_R + gap + 40
        self.lv.platform(f"table_{name[4:]}", x, top - 20, width, 40)
        half = width / 2 + reach
        foot = base + DROP
        self.parts.append((name, [(x - half, foot), (x - half, top + 30), (x - half + 40, top + 55),
                                  (x + half - 40, top + 55), (x + half, top + 30), (x + half, foot)]))
        return self

    def slab(self, x, y, width=130, rx=125, ry=150, rise=40):
        name = self._name()
        self.lv.platform(f"slab_{name[4:]}", x, y, width, 30)
        self.lv.dog(name, x, y + 15 + DOG_R)
        self.parts.append((name, loop(x, y + rise, rx, ry)))
        return self

    def lift(self, x, y, speed=1.0, interval=1.2, rx=175, ry=155, rise=40):
        """A dog on a shuttle going up and down (`speed` world units a second); the bag rides with it."""
        name = self._name()
        self.lv.shuttle(f"lift_{name[4:]}", x, y, velocity=(0, speed), interval=interval)
        self.lv.dog(name, x, y + 20 + DOG_R)
        self.parts.append((name, loop(x, y + rise, rx, ry)))
        return self

    def shelf(self, side, base=GROUND_TOP, inset=90, reach=110, gap=14, lean=170):
        """A shelf from the screen's side (-1 left, +1 right) just over a dog's head."""
        name = self._name()
        x = side * (540 - inset)
        top = base + 2 * DOG_R + gap + 40
        end = x - side * reach
        wall = side * EDGE
        self.lv.platform(f"shelf_{name[4:]}", (end + wall) / 2, top - 20, abs(wall - end), 40)
        self.lv.dog(name, x, base + DOG_R)
        part = [(end + side * 140, top + 40), (end - side * 10, top + 40), (end - side * lean, base + DROP)]
        self.parts.append((name, part if side < 0 else part[::-1]))
        return self

    def open(self, x, base=GROUND_TOP, r=150):
        name = self._name()
        self.lv.dog(name, x, base + DOG_R)
        foot = base + DROP
        self.parts.append((name, [(x - r, foot)] + arc(x, foot, r) + [(x + r, foot)]))
        return self

    # --- the danger ------------------------------------------------------------------------
    def hive(self, x, y, bees, dog, interval=0.1):
        """A hive at (x, y), or standing on what is at height y when `y` is a base (< -300)."""
        k = sum(1 for c in self.lv.children if c.get("template") == "prefab/actors/hive") + 1
        self.lv.hive(f"miFengWo_{k}", x, y, target=f"mao_{dog}", bees=bees, interval=interval)
        return self

    def chaser(self, x, y, dog, speed=200):
        self.lv.chasing_bee("miFeng_1", x, y, target=f"mao_{dog}", movespeed=speed, lives=8, damage=10)
        return self

    def spikes(self, x, base=GROUND_TOP):
        k = sum(1 for c in self.lv.children if c.get("template") == "prefab/actors/spikes") + 1
        self.lv.spikes(f"diCi_{k}", x, base + 20)
        return self

    def shuttle(self, x, y, velocity, interval):
        self.lv.shuttle("pingTai_1", x, y, velocity=velocity, interval=interval)
        return self

    # --- the stroke ------------------------------------------------------------------------
    def done(self, share=0.6, hop=90, from_right=False):
        """The hint: every part left to right (or right to left), the finger going up, across and
        down between two."""
        pts = []
        order = sorted(self.parts, key=lambda p: p[1][0][0], reverse=from_right)
        for _, part in order if not from_right else [(n, part[::-1]) for n, part in order]:
            if pts:
                over = max(pts[-1][1], part[0][1]) + hop
                pts += [(pts[-1][0], over), (part[0][0], over)]
            pts += part
        self.lv.hint_path(pts)
        return fit_ink(self.lv, share)


G = GROUND_TOP


def base_of(y):
    return y + HIVE_UP


# --- the levels, by position in the order table (position: id, design) --------------------------
DESIGNS = {
    116: (49, lambda i: Scene(i, "a shelf on the left, a dog on a spring on the right: lean onto the shelf, then a "
                                 "tall bell the bouncing dog cannot leave", 7)
          .shelf(-1).springer(180, bounciness=0.5)
          .hive(-200, -200, 11, 1).hive(-20, base_of(G), 10, 2).hive(420, base_of(G), 10, 2)
          .done(0.62)),
    118: (51, lambda i: Scene(i, "a table and a pit under a hanging hive: a cloak over the table, then a lid on "
                                 "the pit", 8)
          .table(-250).pit(250)
          .hive(-470, base_of(G), 12, 1).hive(30, base_of(G), 12, 1).hive(250, -120, 12, 2)
          .done(0.62)),
    121: (54, lambda i: Scene(i, "breather: a table up on a low step, a dog in the open below it: a cloak, then a "
                                 "dome", 8)
          .step(-EDGE, -60, -420).table(-300, -420).open(250)
          .hive(10, base_of(G), 12, 2).hive(470, base_of(G), 12, 1)
          .done(0.5)),
    122: (55, lambda i: Scene(i, "a dog on a spring and one under a table: a tall bell, then a cloak", 8)
          .springer(-250).table(250)
          .hive(-470, base_of(G), 14, 1).hive(470, base_of(G), 14, 2)
          .done(0.62)),
    124: (57, lambda i: Scene(i, "a table and a dog on a lift: a cloak, then a bag that rides up and down with "
                                 "the lift", 7)
          .table(-280).lift(250, -300)
          .hive(-480, base_of(G), 12, 1).hive(20, base_of(G), 12, 2)
          .done(0.62)),
    129: (62, lambda i: Scene(i, "a dog on a slab, one down in a pit: a bag round the slab, then a lid", 8)
          .pit(-250).slab(250, -250)
          .hive(-490, base_of(G), 12, 1).hive(250, base_of(G), 11, 2).hive(450, base_of(G), 11, 2)
          .done(0.62)),
    130: (63, lambda i: Scene(i, "peak: a staircase of three tables, a dog under each: three cloaks stepping up", 8)
          .step(-130, 200, -410).step(200, EDGE, -320)
          .table(-300, G, 160).table(35, -410, 160).table(380, -320, 160)
          .hive(-490, base_of(G), 13, 3).hive(-150, -170, 13, 1).hive(200, -60, 13, 2)
          .done(0.62)),
    131: (64, lambda i: Scene(i, "breather: a dog on a slab and one on a spring, a hive at the spring's foot: a bag, then a tall "
                                 "bell", 7)
          .slab(-250, -250).springer(250)
          .hive(-250, base_of(G), 12, 1).hive(80, base_of(G), 12, 2)
          .done(0.5)),
    134: (67, lambda i: Scene(i, "the red bee comes low from the right for the dog under the table: cloak the table "
                                 "first, then a bag round the slab", 8)
          .slab(-250, -250).table(280)
          .hive(-360, base_of(G), 13, 1).hive(-130, base_of(G), 13, 1).hive(60, base_of(G), 13, 2)
          .chaser(500, -320, 2, 150)
          .done(0.62, from_right=True)),
    135: (68, lambda i: Scene(i, "two steps, a pit cut in each: two lids at two heights", 8)
          .step(-EDGE, -325, -350).step(-175, 100, -350).step(100, 245, -200).step(395, EDGE, -200)
          .step(245, 395, -350).sunk(-250, G, -350).sunk(320, -350, -200)
          .hive(-450, base_of(-350), 12, 1).hive(-40, base_of(-350), 12, 1).hive(470, base_of(-200), 12, 2)
          .done(0.62)),
    136: (69, lambda i: Scene(i, "a hive hangs over each table, its swarm bound for the other dog: the cloaks must close to the floor", 8)
          .table(-260).table(260)
          .hive(-260, -100, 15, 2).hive(260, -100, 15, 1).hive(0, base_of(G), 15, 1)
          .done(0.62)),
    139: (72, lambda i: Scene(i, "a dog down in a pit, one on a lift: a lid, then a bag that rides up and down with the lift", 8)
          .lift(250, -300).pit(-280)
          .hive(-280, -120, 14, 2).hive(60, base_of(G), 14, 1)
          .done(0.62)),
    140: (73, lambda i: Scene(i, "peak: three dogs, three shapes: lean onto the shelf, a lid over the pit, a bag "
                                 "round the slab", 8)
          .slab(380, -230).shelf(-1).pit(50)
          .hive(-180, base_of(G), 11, 2).hive(50, -120, 11, 3).hive(380, base_of(G), 11, 1)
          .done(0.62)),
}

REPLACES = {level_id for level_id, _ in DESIGNS.values()}
LEVELS = [lambda level_id=level_id, make=make: make(level_id) for level_id, make in DESIGNS.values()]
