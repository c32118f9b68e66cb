"""Levels of positions 88-128 that repeated an earlier level's idea (a shelf beside a dog on a
block, as 109 has; two pits side by side, as 111; two slabs, as 63; the slab alone, as 53; a pillar
under a table, as 50; a slab over a shuttle, as 85). Each now sets a part met before where it
changes the shape the stroke must take:

- **the table at the brink**: a dog under a low table at the very edge of raised ground, a hive
  at the foot of the drop; the cloak's outer leg runs all the way down the face to the floor.

Every part's legs end `DROP` over what they stand on (or are drawn into it where they stand on the
floor), so the stroke, one rigid body, settles onto all its rests at once; between two parts the
finger goes up, across and down (batch_variety5_d's `Scene`).

Canvas units (1080 x 1920, origin at the centre, y up); the ground's top is at y = -500.
"""
import math

from batch_129_166 import Slope
from batch_rework import loop
from batch_variety5_d import DOG_R, DROP, HIVE_UP, Scene
from batch_variety5_e import piston
from levelkit import GROUND_TOP, arc

G = GROUND_TOP
BELOW = GROUND_TOP - 30    # a foot drawn into the ground: a hand a little high still reaches it


class Cast(Scene):
    """batch_variety5_d's scene with the parts of this batch."""

    def brink_table(self, ledge, side, width=200, gap=12, reach=35, inset=70, floor=G):
        """A dog under a table at the brink of raised ground (x0, x1, top), its drop on `side` (+1
        right, -1 left): the cloak's leg on the ledge ends over the ledge, the other runs down the
        face to the floor."""
        x0, x1, top = ledge
        self.step(x0, x1, top)
        name = self._name()
        x = x1 - inset if side > 0 else x0 + inset
        self.lv.dog(name, x, top + 70)
        table = top + 70 + DOG_R + gap + 40
        self.lv.platform(f"table_{name[4:]}", x, table - 20, width, 40)
        half = width / 2 + reach
        inner, outer = x - side * half, x + side * half
        part = [(inner, top + DROP), (inner, table + 30), (inner + side * 40, table + 55),
                (outer - side * 40, table + 55), (outer, table + 30), (outer, floor + DROP)]
        self.parts.append((name, part if side > 0 else part[::-1]))
        return self

    def brink_spring(self, ledge, side, half=115, inset=60, bounciness=1.0):
        """A dog dropped onto a spring at the brink of raised ground (x0, x1, top), its drop on
        `side`: a tall bell with straight sides for the bounce, the leg on the drop's side running
        down the face to the floor."""
        x0, x1, top = ledge
        self.step(x0, x1, top)
        name = self._name()
        x = x1 - inset if side > 0 else x0 + inset
        self.lv.spring("node_spring", x, top + 45, bounciness=bounciness)
        self.lv.dog(name, x, top + 250)
        inner, outer = x - side * half, x + side * half
        shoulder = top + 380
        crown = arc(x, shoulder, half, 110)
        if side < 0:
            crown = crown[::-1]
        part = [(inner, top + DROP), (inner, shoulder)] + crown + [(outer, shoulder), (outer, G + DROP)]
        self.parts.append((name, part if side > 0 else part[::-1]))
        return self

    def brink_bell(self, ledge, side, half=100, inset=70, over=50):
        """A dog at the brink of raised ground (x0, x1, top), its drop on `side`: a narrow bell, the
        leg on the ledge ending over it, the other running down the face to the floor."""
        x0, x1, top = ledge
        self.step(x0, x1, top)
        name = self._name()
        x = x1 - inset if side > 0 else x0 + inset
        self.lv.dog(name, x, top + DOG_R)
        crown = top + 2 * DOG_R + over
        inner, outer = x - side * half, x + side * half
        part = [(inner, top + DROP), (inner, crown - 20), (inner + side * 20, crown), (outer - side * 20, crown),
                (outer, crown - 20), (outer, G + DROP)]
        self.parts.append((name, part if side > 0 else part[::-1]))
        return self

    def bunk(self, x, width=220, gap=12, half=150, over=50, lift=None):
        """A dog under a low table and one standing on it: a bell from the floor on both sides,
        over the top dog. With `lift` (speed, interval) the table is a shuttle (240 x 40) going up
        and down over the bottom dog's head, the top dog riding it."""
        low, high = self._name(), self._name()
        self.lv.dog(low, x, G + 70)
        table = G + 70 + DOG_R + gap + 40
        rise = 0
        if lift:
            self.lv.shuttle(f"lift_{low[4:]}", x, table - 20, velocity=(0, lift[0]), interval=lift[1])
            rise = 100 * lift[0] * lift[1]
        else:
            self.lv.platform(f"table_{low[4:]}", x, table - 20, width, 40)
        self.lv.dog(high, x, table + DOG_R)
        crown = table + rise + 2 * DOG_R + over
        self.parts.append((low, [(x - half, G + DROP), (x - half, crown - 30), (x - half + 30, crown),
                                 (x + half - 30, crown), (x + half, crown - 30), (x + half, G + DROP)]))
        return self

    def slot(self, side, floor, reach_low=340, reach_high=220, gap=14, inset=90, lean=110):
        """A dog in a slot between two shelves from the screen's side (`side` -1 left, +1 right), the
        lower one's top at `floor` reaching further: a door standing on the lower shelf's end and
        leaning on the upper one's."""
        name = self._name()
        wall = side * 560
        x = side * (540 - inset)
        low_end, high_end = wall - side * reach_low, wall - side * reach_high
        self.lv.platform(f"shelf_{name[4:]}a", (low_end + wall) / 2, floor - 20, abs(wall - low_end), 40)
        self.lv.dog(name, x, floor + DOG_R)
        top = floor + 2 * DOG_R + gap + 40
        self.lv.platform(f"shelf_{name[4:]}b", (high_end + wall) / 2, top - 20, abs(wall - high_end), 40)
        part = [(high_end + side * 140, top + 40), (high_end - side * 10, top + 40), (high_end - side * lean, floor + DROP)]
        self.parts.append((name, part if side < 0 else part[::-1]))
        return self

    def roofed_slab(self, x, y, width=130, gap=12, rx=125, over=45, under=55):
        """A dog on a slab floating at (x, y) under a roof of the same width just over its head: a
        bag drawn all the way round slab and roof."""
        name = self._name()
        self.lv.platform(f"slab_{name[4:]}", x, y, width, 30)
        self.lv.dog(name, x, y + 15 + DOG_R)
        roof = y + 15 + 2 * DOG_R + gap + 20
        self.lv.platform(f"roof_{name[4:]}", x, roof, width, 40)
        top, bottom = roof + 20 + over, y - 15 - under
        self.parts.append((name, loop(x, (top + bottom) / 2, rx, (top - bottom) / 2)))
        return self

    def knoll(self, x0, x1, top, left_foot, right_foot, half=None, over=50, drop=DROP):
        """A dog on the flat top (x0 to x1, at `top`) of a knoll whose sides slope down to the floor at
        `left_foot` and `right_foot`: a tent whose legs run down both slopes."""
        self.step(x0, x1, top)
        for k, (a, b) in enumerate((((left_foot, G - 20), (x0, top)), ((x1, top), (right_foot, G - 20))), 1):
            hill = Slope(a[0], a[1], b[0], b[1], 120)
            hill.build(self.lv, f"knoll_{k}")
            self.lv.children.insert(0, self.lv.children.pop())
        name = self._name()
        x = (x0 + x1) / 2
        self.lv.dog(name, x, top + DOG_R)
        half = half or (x1 - x0) / 2 + 90
        left, right = Slope(left_foot, G - 20, x0, top), Slope(x1, top, right_foot, G - 20)
        crown = top + 2 * DOG_R + over
        self.parts.append((name, [(x - half, left.at(x - half) + drop), (x - 60, crown), (x + 60, crown),
                                  (x + half, right.at(x + half) + drop)]))
        return self

    def sprung_slab(self, x, y, width=150, rx=130, drop=250, bounciness=1.0):
        """A dog dropped onto a spring standing on a slab floating at (x, y): a tall bag drawn right
        round slab, spring and the height of the bounce."""
        name = self._name()
        self.lv.platform(f"slab_{name[4:]}", x, y, width, 30)
        base = y + 15
        self.lv.spring("node_spring", x, base + 45, bounciness=bounciness)
        self.lv.dog(name, x, base + drop)
        top, bottom = base + drop + DOG_R + 90, y - 15 - 55
        self.parts.append((name, loop(x, (top + bottom) / 2, rx, (top - bottom) / 2, start=-60)))
        return self

    def hill_table(self, hill, x, width=200, gap=12, reach=35):
        """A dog on a hillside (`hill`, a batch_129_166 Slope, built here) under a table tilted
        with the hill: the cloak's legs end over the slope at their own heights."""
        hill.build(self.lv, "hill")
        self.lv.children.insert(0, self.lv.children.pop())   # drawn before the ground, which hides its foot
        name = self._name()
        a = math.atan2(hill.y1 - hill.y0, hill.x1 - hill.x0)
        nx, ny = -math.sin(a), math.cos(a)
        foot = (x, hill.at(x))
        self.lv.dog(name, x + nx * 62, foot[1] + ny * 62)
        lift = 2 * DOG_R + gap + 20
        self.lv.platform(f"table_{name[4:]}", x + nx * lift, foot[1] + ny * lift, width, 40, math.degrees(a))
        half = width / 2 + reach
        top = lift + 20 + 55

        def along(d, up):
            """The point `d` along the hill from the dog's foot, `up` over the hill's face."""
            return (x + d * math.cos(a) + nx * up, foot[1] + d * math.sin(a) + ny * up)

        left, right = along(-half, 0), along(half, 0)
        part = [(left[0], hill.at(left[0]) + DROP), along(-half, top - 25), along(-half + 40, top),
                along(half - 40, top), along(half, top - 25), (right[0], hill.at(right[0]) + DROP)]
        self.parts.append((name, part))
        return self

    def piston(self, x, low=G + 30, travel=150, speed=1.5):
        """A shuttle stood on end pounding the floor at x (batch_variety5_e's)."""
        k = sum(1 for c in self.lv.children if c.get("name", "").startswith("piston_")) + 1
        piston(self.lv, f"piston_{k}", x, low, travel, speed)
        return self


def on(base):
    """A hive's centre standing on what is at height `base`."""
    return base + HIVE_UP


HILL = Slope(-560, -280, 240, -520, 300)   # level 127's hillside


# --- the levels, by position in the order table (position: id, design) --------------------------
DESIGNS = {
    112: (45, lambda i: Cast(i, "the table at the brink: a dog under a table at the edge of a high ledge, a hive "
                                "at the cliff's foot: the cloak's outer leg runs down the face to the floor", 8)
          .brink_table((-560, -40, -260), 1)
          .hive(140, on(G), 14, 1).hive(-430, on(-260), 14, 1)
          .done(0.62)),
    126: (59, lambda i: Cast(i, "the spring at the brink: a dog dropped on a spring at the edge of a high ledge, one "
                                "in the open below: a tall bell, its outer leg down the cliff's face, then a dome", 8)
          .brink_spring((-560, -140, -300), 1).open(330, r=140)
          .hive(60, on(G), 10, 1).hive(-460, on(-300), 10, 1).hive(490, on(G), 10, 2)
          .done(0.62)),
    127: (60, lambda i: Cast(i, "the table on a hillside: a dog under a table tilted with the slope, a hive up "
                                "the hill and one down it: a cloak tilted with it, both legs on the slope", 7)
          .hill_table(HILL, -160)
          .hive(-400, -150, 12, 1).hive(90, on(HILL.at(90)), 12, 1)
          .done(0.62)),
    123: (56, lambda i: Cast(i, "the bunk on a lift: a dog rides a lift up and down over the head of a dog on the "
                                "floor, the hives both sides: one tall bell from the floor over both", 7)
          .bunk(-60, lift=(0.8, 1.0))
          .hive(-330, on(G), 13, 1).hive(210, on(G), 12, 2)
          .done(0.6)),
    120: (53, lambda i: Cast(i, "peak: a dog on a lift and one dropped on a spring: a bag that rides up and down "
                                "with the lift, then a tall bell for the bounce", 7)
          .lift(-250, -300, rx=160, ry=155).springer(250, half=105)
          .hive(-470, on(G), 10, 1).hive(20, on(G), 10, 2).hive(470, on(G), 10, 2)
          .done(0.62, hop=60)),
    125: (58, lambda i: Cast(i, "the spring on a slab: a dog dropped on a spring that stands on a floating slab, a "
                                "dog in the open beside it: a tall bag round slab and bounce, then a dome", 8)
          .sprung_slab(-250, -330).open(250, r=140)
          .hive(-390, on(G), 13, 1).hive(-110, on(G), 13, 1).hive(470, on(G), 13, 2)
          .done(0.62)),
}

REPLACES = {level_id for level_id, _ in DESIGNS.values()}
LEVELS = [lambda level_id=level_id, make=make: make(level_id) for level_id, make in DESIGNS.values()]
