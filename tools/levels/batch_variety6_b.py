"""Levels of positions 88-128 that repeated an earlier level's idea (a shelf beside a dog on a
block, as 109 has, at 112, 126 and 127; two pits side by side, as 111; two slabs, as 63; the slab
alone, as 53; a pillar under a table, as 50; two slabs over a shuttle, as 85, at the peak 120).
Each now puts a part met before where it changes the shape the stroke must take:

- **the brink** (raised ground whose edge is just past the dog, a hive at the foot of the drop):
  a dog dropped on a spring there wants a tall bell whose outer leg runs down the face (126).
- **the red bee on the ice**: two dogs on an icy floor, the red bee hunting the left one before
  the stroke ends, both swarms bound for the right one; a dome over each, the bee's side first,
  and a stroke the swarms shove slides on the ice (112).
- **the spike trench on the ice**: a dog on an icy floor, a trench of spikes cut in it on the side
  away from the swarms; a dome they shove slides with the dog into it, so the dome's leg goes down
  into the trench, its far wall bracing it (127).
- **the bunk**: a dog under a table and one standing on it, the bees from the floor on both sides;
  one tall bell from the floor over both (88), and over a lift carrying the top dog up and down
  over the bottom one's head (123).
- **the spring on a slab**: a dog dropped on a spring standing on a floating slab; a tall bag
  round slab and bounce (125).
- **the raised floor with gaps**: the hives on the ground under a floor laid in pieces, the dogs on
  it beside the gaps; the bees come up through the gaps, so a lid over each shuts its swarm below
  (128).
- **a lift and a spring** side by side: a bag riding with the lift, then a tall bell (the peak 120).

Every part's legs end `DROP` over what they stand on, so the stroke, one rigid body, settles onto
all its rests at once; between two parts the finger goes up, across and down (batch_variety5_d's
`Scene`).

Canvas units (1080 x 1920, origin at the centre, y up); the ground's top is at y = -500.
"""
from batch_rework import ICE_H, add_ice, loop
from batch_variety5_d import DOG_R, DROP, EDGE, HIVE_UP, Scene
from levelkit import GROUND_TOP, arc

G = GROUND_TOP


class Cast(Scene):
    """batch_variety5_d's scene with the parts of this batch."""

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

    def icy(self, x0, x1):
        """Ice on the floor between two x: a stroke the swarm shoves slides along it."""
        add_ice(self.lv, x0, x1, G)
        return self

    def trench(self, x, x0, x1, top, strips, r=150):
        """A dog at x on an icy floor raised to `top`, a trench of spikes cut in it from x0 to x1
        (its bottom the ground, `strips` strips of spikes along it): a dome on the ice the swarm
        shoves slides, dog and all, into the trench; the leg on the trench's side goes down into
        it, and the trench's far wall braces it."""
        self.step(-EDGE, x0, top).step(x1, EDGE, top)
        add_ice(self.lv, -EDGE, x0, top)
        name = self._name()
        self.lv.dog(name, x, top + ICE_H + DOG_R)
        for k in range(strips):
            self.spikes(x0 + 60 + 120 * k)
        floor = top + ICE_H
        crown = arc(x, floor + 40, r, 170, 180, 0)
        self.parts.append((name, [(x - r, floor + DROP)] + crown + [(x1 - 60, floor + 40), (x1 - 60, G + 60)]))
        return self

    def gapped_floor(self, top, pieces, thick=40):
        """A raised floor over the ground, laid as pieces (x0, x1) with gaps between them."""
        for k, (x0, x1) in enumerate(pieces):
            self.lv.block(f"floor_{k}", (x0 + x1) / 2, top - thick / 2, x1 - x0, thick, picture="Img/level/platform")
        return self

    def lid(self, x0, x1, top, reach=45, lift=40):
        """A flat lid over a gap in a raised floor, from x0 to x1, its ends on the floor's edges."""
        self.parts.append((f"gap_{x0:+.0f}", [(x0 - reach, top + lift), (x1 + reach, top + lift)]))
        return self

    def dog_at(self, x, base):
        self.lv.dog(self._name(), x, base + DOG_R)
        return self


def on(base):
    """A hive's centre standing on what is at height `base`."""
    return base + HIVE_UP


# --- the levels, by position in the order table (position: id, design) --------------------------
DESIGNS = {
    88: (21, lambda i: Cast(i, "the bunk: a dog under a table and one standing on it, the hives on the floor both "
                               "sides: one tall bell from the floor over both", 8)
          .bunk(-60)
          .hive(-330, on(G), 13, 1).hive(210, on(G), 13, 2)
          .done(0.6)),
    112: (45, lambda i: Cast(i, "the red bee on the ice: two dogs on an icy floor, the red bee hunting the left one, "
                                "both swarms bound for the right one: a dome over each in one stroke, the bee's side "
                                "first; a stroke the swarms shove slides away on the ice", 6)
          .icy(-560, 560).open(-250, r=140).open(300, r=140)
          .hive(20, on(G), 12, 2).hive(-470, on(G), 10, 2).chaser(-500, -250, 1, 200)
          .done(0.62)),
    120: (53, lambda i: Cast(i, "peak: a dog on a lift and one dropped on a spring: a bag that rides up and down "
                                "with the lift, then a tall bell for the bounce", 7)
          .lift(-250, -300, rx=160, ry=155).springer(250, half=105)
          .hive(-470, on(G), 10, 1).hive(20, on(G), 10, 2).hive(470, on(G), 10, 2)
          .done(0.62, hop=60)),
    123: (56, lambda i: Cast(i, "the bunk on a lift: a dog rides a lift up and down over the head of a dog on the "
                                "floor, the hives both sides: one tall bell from the floor over both", 7)
          .bunk(-60, lift=(0.8, 1.0))
          .hive(-330, on(G), 13, 1).hive(210, on(G), 12, 2)
          .done(0.6)),
    125: (58, lambda i: Cast(i, "the spring on a slab: a dog dropped on a spring that stands on a floating slab, a "
                                "dog in the open beside it: a tall bag round slab and bounce, then a dome", 8)
          .sprung_slab(-250, -330).open(250, r=140)
          .hive(-390, on(G), 13, 1).hive(-110, on(G), 13, 1).hive(470, on(G), 13, 2)
          .done(0.62)),
    126: (59, lambda i: Cast(i, "the spring at the brink: a dog dropped on a spring at the edge of a high ledge, one "
                                "in the open below: a tall bell, its outer leg down the cliff's face, then a dome", 7)
          .brink_spring((-560, -140, -300), 1).open(330, r=140)
          .hive(60, on(G), 10, 1).hive(-460, on(-300), 10, 1).hive(440, -150, 10, 2)
          .done(0.62)),
    127: (60, lambda i: Cast(i, "a trench of spikes in an icy floor beside the dog, the swarms from the other side: a "
                                "dome they shove slides with the dog into it, so the dome's leg goes down into the "
                                "trench and its far wall holds it", 7)
          .trench(-200, 0, 240, -420, 2)
          .hive(-470, on(-410), 12, 1).hive(-350, -100, 12, 1)
          .done(0.62)),
    128: (61, lambda i: Cast(i, "the hives under a raised floor, two gaps in it beside the dogs: the bees come up "
                                "through the gaps, so a lid over each shuts its swarm below", 6)
          .gapped_floor(-300, [(-560, -260), (-110, 110), (260, 560)])
          .dog_at(-340, -300).dog_at(340, -300).lid(-260, -110, -300).lid(110, 260, -300)
          .hive(-185, on(G), 14, 1).hive(185, on(G), 14, 2)
          .done(0.62)),
}

REPLACES = {level_id for level_id, _ in DESIGNS.values()}
LEVELS = [lambda level_id=level_id, make=make: make(level_id) for level_id, make in DESIGNS.values()]
