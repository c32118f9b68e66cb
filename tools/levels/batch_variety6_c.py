"""Levels of positions 110-162 that repeated an earlier level's idea and layout, each given one of
its own:

- **the table at the brink** (110, the peak of 101-110): a table standing flush with the edge of a
  cliff, a dog under it and a hive at the cliff's foot; the cloak's far leg runs down the cliff's
  face to the floor (a cloak closed on the cliff's top lets the foot hive's bees up the face), then
  the stroke hops over that hive to a lean-to onto the end of a shelf on the right, a second dog
  under it.
- **the sling over spikes** (142): a dog held in the air over a bed of spikes is let go when the
  stroke ends; a closed loop round it catches it as it falls (an open cup catches it too, but lets
  in the bees of the hive hanging above) and keeps the bees off, then the finger hops over to a
  dome for a dog on the floor. The sling's bottom is drawn 40 over the spikes' tips and the dome's
  feet 40 over the floor, so the stroke lands level however high the hand draws it.
- **the spring under a brink** (145): a dog at a cliff's brink and, at the cliff's foot, a dog
  dropped onto a spring that throws it up along the face; one hood from the cliff's top behind the
  first dog, over both and down to the floor past the spring, the cliff's face the bouncing dog's
  other wall. A dome on the cliff alone loses the bouncing dog.
- **the brink over a piston** (148): a dog at the edge of a cliff, a piston pounding the floor
  just off the cliff's foot with a hive beyond it, a second dog on the floor further out; the
  stroke comes over the brink dog, down the cliff's face inside the piston's reach (a leg under
  the piston is knocked away, a dome left hanging over the drop lets the floor hive's bees up the
  face), up over the piston and down into a bell over the second dog. The cliff stands on the
  right, so that it does not look like 145's three levels before.
- **ice on the posts** (157): a dog down in a pit between two posts capped with ice, a dog in the
  open beside it, the floor ice and both side walls off, a hive hanging over the pit. The swarm shoves
  the whole stroke along the ice and a flat lid slides off the icy posts (with the caps, the floor
  or the walls not slippery or open, it holds), so the lid's ends hook down past the posts' outer
  faces and the posts hold it; the finger first draws a dome over the open dog and hops over the
  hive between them.
- **the sweeper between two dogs** (159): two dogs on the floor, a shuttle sweeping fast just over
  the floor between them, the hives outside them and a red bee hunting from over the shuttle; a
  dome over each dog, the finger arching from one to the other over the sweeper's path (a join
  along the floor is shoved, and a dome over both shuts the red bee in).
- **the rising tables** (162): two dogs on the floor, each under a table that is a shuttle rising
  120 over its head and coming down again; a cloak drawn low on a table is lifted off it, so each
  cloak's roof stands over the table's highest place and its legs go down to the floor, the
  finger hopping over the hive between them.

Canvas units (1080 x 1920, origin at the centre, y up); the ground's top is at y = -500.
"""
import math

from batch_variety5_e import piston, PISTON_LONG
from batch_rework import add_ice, loop
from batch_variety5_d import Scene
from batch_variety_b import HIVE_Y, mixed
from levelkit import Level, GROUND_TOP, arc

DOG_R = 60
DOG_Y = GROUND_TOP + 60    # a dog standing on the ground
HIVE_UP = 65               # a hive's centre over what it stands on
BELOW = GROUND_TOP - 30    # a foot drawn into the ground: a hand a little high still reaches it
EDGE = 560                 # the screen's side, where the shared walls stand
SINK = 30                  # a foot drawn this far into what it stands on
ICE_CAP = 24               # the ice on a post's top
ICE_COLOUR = "#BDE6FF"     # as batch_rework's ice


def fit_ink(lv, share):
    """Ink for the hint to spend `share` of it: two stars, a tight budget."""
    lv.ink = int(math.ceil(len(lv.hint) / share))
    return lv


def hives(lv, spots, names):
    """Hives at (x, y, bees, dog index)."""
    for k, (hx, hy, bees, dog) in enumerate(spots, 1):
        lv.hive(f"miFengWo_{k}", hx, hy, target=names[dog], bees=bees, interval=0.1)


def brink_over_piston(lid, idea, cliff=(-EDGE, -150, -250), pistons=(-20,), dog=270, half=130, face_gap=55,
                      back=130, spots=(), seconds=8, share=0.6, travel=150, speed=1.5, flip=False):
    """A cliff (x0, x1, top) on the left with a dog at its brink, pistons pounding the floor at their
    x, the first just off the cliff's foot, and a dog on the floor beyond it: over the brink dog,
    down the face inside the first piston, up over the pistons' reach and a bell `half` wide each
    side of the second dog."""
    lv = Level(lid, seconds=seconds, idea=idea)
    x0, x1, top = cliff
    lv.ledge("cliff", x0, x1, top)
    at_brink = x1 - DOG_R - 5
    lv.dog("mao_1", at_brink, top + DOG_R)
    lv.dog("mao_2", dog, DOG_Y)
    for k, px in enumerate(pistons, 1):
        piston(lv, f"piston_{k}", px, travel=travel, speed=speed)
    hives(lv, spots, ["mao_1", "mao_2"])
    crown = top + 2 * DOG_R + 45
    face = x1 + face_gap
    pts = [(at_brink - back, top - SINK)]
    pts += arc(at_brink, top + 40, back, crown - top - 40, 180, 90, 16)[1:]
    pts += arc(at_brink, top + 40, face - at_brink, crown - top - 40, 90, 0, 16)[1:]
    pts.append((face, BELOW))
    over = GROUND_TOP + 30 + PISTON_LONG + travel + 60
    bell_top = GROUND_TOP + 2 * DOG_R + 50
    b0, b1 = dog - half, dog + half
    pts += [(face, over), (b0, over), (b0, BELOW), (b0, bell_top - 20), (b0 + 20, bell_top), (b1 - 20, bell_top),
            (b1, bell_top - 20), (b1, BELOW)]
    lv.hint_path(pts)
    return fit_ink(mirrored(lv) if flip else lv, share)


def table_at_brink(lid, idea, cliff_x=0, cliff_top=-300, width=200, face_gap=55, spots=(), seconds=7, share=0.6,
                   hop=100, lean=170):
    """Raised ground from the left wall to `cliff_x`, a table standing flush with its brink and a
    dog under it, and a dog under a shelf from the right wall on the floor below: a cloak whose
    far leg runs down the cliff's face to the floor, then a lean-to onto the shelf's end."""
    scene = Scene(lid, idea, seconds).step(-EDGE, cliff_x, cliff_top)
    x = cliff_x - width / 2
    scene.table(x, cliff_top, width, reach=35)
    name, cloak = scene.parts[-1]
    face = cliff_x + face_gap
    scene.parts[-1] = (name, cloak[:-2] + [(face, cloak[-2][1]), (face, GROUND_TOP + 45)])
    scene.shelf(1, lean=lean)
    for hx, hy, bees, dog in spots:
        scene.hive(hx, hy, bees, dog)
    return scene.done(share, hop)


def mirrored(lv):
    """The level turned left for right (positions and the hint; nothing in it may be tilted, and
    what moves must move straight up and down), the hint then drawn from the right."""
    for child in lv.children:
        upright = child.get("rotation", 0) in (0, 90, -90)
        assert upright and not any(c.get("velocity", (0, 0))[0] for c in child.get("components", []))
        child["position"][0] = -child["position"][0]
    lv.hint = [(-x, y) for x, y in lv.hint]
    return lv


def spring_under_brink(lid, idea, cliff_x=-120, cliff_top=-250, spring_gap=75, reach=110, back=130, spots=(),
                       seconds=9, share=0.6, drop=250, flip=False):
    """Raised ground from the left wall to `cliff_x`, a dog at its brink, and at the cliff's foot a
    dog held over a spring: it falls onto it when the stroke ends and is thrown up along the face.
    One hood from the cliff's top behind the brink dog, over both, down to the floor past the
    spring: the cliff's face is the bouncing dog's other wall. `flip` turns it all left for right."""
    lv = Level(lid, seconds=seconds, idea=idea)
    lv.ledge("cliff", -EDGE, cliff_x, cliff_top)
    at_brink = cliff_x - DOG_R - 5
    lv.dog("mao_1", at_brink, cliff_top + DOG_R)
    sx = cliff_x + spring_gap
    lv.spring("node_spring", sx, GROUND_TOP + 45, bounciness=1.0)
    lv.dog("mao_2", sx, GROUND_TOP + drop)
    hives(lv, spots, ["mao_1", "mao_2"])
    crown = cliff_top + 2 * DOG_R + 45
    far = sx + reach
    pts = [(at_brink - back, cliff_top - SINK)]
    pts += arc(at_brink, cliff_top + 40, back, crown - cliff_top - 40, 180, 90, 16)[1:]
    pts += [(far - 30, crown), (far, crown - 30), (far, BELOW)]
    lv.hint_path(pts)
    return fit_ink(mirrored(lv) if flip else lv, share)


def rising_tables(lid, idea, dogs=(-250, 250), travel=120, speed=1.0, reach=35, lift=40, spots=(), seconds=8,
                  share=0.6, hop=80, health=None):
    """Dogs on the floor, each under a table (a shuttle, 240 wide) that rises `travel` over its head
    and comes down again, out of step with the next: a cloak low on a table is lifted off by it, so
    each cloak's roof stands over the table's highest place, its legs down to the floor."""
    lv = Level(lid, seconds=seconds, idea=idea)
    names = [f"mao_{k + 1}" for k in range(len(dogs))]
    low = DOG_Y + DOG_R + 12 + 20          # the table's centre at the bottom of its travel
    pts = []
    for k, (name, x) in enumerate(zip(names, dogs)):
        lv.dog(name, x, DOG_Y, health=health)
        up = 1 if k % 2 == 0 else -1
        start = low if up > 0 else low + travel
        lv.shuttle(f"table_{k + 1}", x, start, velocity=(0, up * speed), interval=travel / (100 * speed))
        half = 120 + reach
        roof = low + travel + 20 + lift
        part = [(x - half, GROUND_TOP + 45), (x - half, roof - 20), (x - half + 20, roof), (x + half - 20, roof),
                (x + half, roof - 20), (x + half, GROUND_TOP + 45)]
        if pts:
            over = GROUND_TOP + 45 + hop + 130
            pts += [(pts[-1][0], over), (part[0][0], over)]
        pts += part
    hives(lv, spots, names)
    lv.hint_path(pts)
    return fit_ink(lv, share)


def on_ice(lv, x0=-EDGE, x1=EDGE):
    """The floor between x0 and x1 turned to ice and both shared side walls switched off."""
    add_ice(lv, x0, x1, GROUND_TOP)
    lv.switch_off("wall_left").switch_off("wall_right")
    return lv


def iced_pit(lv, name, x, width=150, depth=150, post=100, gap=35, hook=80, lift=55, health=None):
    """A dog down in a pit between two posts whose tops are ice: a flat lid on them is shoved off by
    the swarm, so the lid hooks down past the posts' outer faces and the posts hold it."""
    top = GROUND_TOP + depth
    k = name[4:] or "1"
    for side, (a, b) in (("a", (x - width / 2 - post, x - width / 2)), ("b", (x + width / 2, x + width / 2 + post))):
        lv.ledge(f"post_{k}{side}", a, b, top - ICE_CAP)
        # a thick cap of ice, so the posts' tops read as ice at a glance
        lv.block(f"ice_{k}{side}", (a + b) / 2, top - ICE_CAP / 2, b - a, ICE_CAP, friction=0.02,
                 picture="Img/level/platform")
        lv.children[-1]["components"][0]["color"] = ICE_COLOUR
    lv.dog(name, x, GROUND_TOP + DOG_R, health=health)
    out = width / 2 + post + gap
    return x, [(x - out, top - hook), (x - out, top + lift), (x + out, top + lift), (x + out, top - hook)]


def cradle(lid, idea, held=(-240, -250), spikes_at=(-360, -240, -120), ground=250, rx=135, over=75, r=140, hop=80,
           spots=(), seconds=9, share=0.6):
    """A dog held in the air over a bed of spikes, let go when the stroke ends, and a dog on the
    floor beside it: a closed loop round the held dog catches it and keeps the bees off as it
    lands on the spikes, then the finger hops over to a dome for the other dog."""
    lv = Level(lid, seconds=seconds, idea=idea)
    for k, x in enumerate(spikes_at, 1):
        lv.spikes(f"diCi_{k}", x, GROUND_TOP + 20)
    hx, hy = held
    lv.dog("mao_1", hx, hy)
    lv.dog("mao_2", ground, DOG_Y)
    hives(lv, spots, ["mao_1", "mao_2"])
    # The sling's bottom 40 over the spikes' tips and the dome's feet 40 over the floor: the stroke
    # drops onto both at once, level, however high the hand draws it.
    legs = GROUND_TOP + 40
    bottom, top = legs + 40, hy + DOG_R + over
    sling = loop(hx, (bottom + top) / 2, rx, (top - bottom) / 2)
    pts = sling + [(sling[-1][0], sling[-1][1] + hop), (ground - r, sling[-1][1] + hop), (ground - r, legs)]
    pts += arc(ground, legs, r, 2 * DOG_R + 20, 180, 0, 32)[1:] + [(ground + r, legs)]
    lv.hint_path(pts)
    return fit_ink(lv, share)


def sweeper_between(lid, idea, dogs=(-300, 300), r=120, sweep_y=-468, travel=80, speed=4.0, bridge=-370,
                    spots=(), chaser=None, seconds=7, share=0.6):
    """Two dogs on the floor and, between them, a shuttle sweeping fast to and fro just over the
    floor: a dome over each dog, the finger going from one to the other in an arch over the
    sweeper's path (a join along the floor is shoved by it, and the stroke with it). The hives stand
    outside the dogs; a red bee hunting from the middle is shut in by a dome over both dogs."""
    lv = Level(lid, seconds=seconds, idea=idea)
    names = ["mao_1", "mao_2"]
    for name, x in zip(names, dogs):
        lv.dog(name, x, DOG_Y)
    lv.shuttle("pingTai", -travel / 2, sweep_y, velocity=(speed, 0), interval=travel / 100 / speed)
    hives(lv, spots, names)
    if chaser:
        lv.chasing_bee("miFeng_1", chaser[0], chaser[1], target=names[chaser[3]], movespeed=chaser[2], lives=8,
                       damage=10)
    feet = GROUND_TOP + 25
    (left, right) = dogs
    pts = arc(left, feet, r, 2 * DOG_R + 35, 180, 0, 32) + [(left + r, bridge), (right - r, bridge)]
    pts += arc(right, feet, r, 2 * DOG_R + 35, 180, 0, 32)
    lv.hint_path(pts)
    return fit_ink(lv, share)


# --- the levels, by position in the order table (position: id, design) -------------------------
DESIGNS = {
    110: (43, lambda i: table_at_brink(i, "peak: a table at the brink of a cliff, a dog under a shelf below it: the "
                                          "cloak's far leg runs down the cliff's face, then a lean-to onto the shelf",
                                       cliff_x=-80, spots=[(-450, -300 + HIVE_UP, 10, 1), (40, GROUND_TOP + HIVE_UP, 10, 1),
                                                          (200, -250, 12, 2)])),
    142: (75, lambda i: cradle(i, "a dog held over a bed of spikes falls when the stroke ends: a closed sling "
                                  "round it catches it, then a dome for the dog on the floor",
                               spots=[(-430, 150, 11, 0), (20, HIVE_Y, 10, 1), (470, HIVE_Y, 11, 1)], seconds=8)),
    145: (78, lambda i: spring_under_brink(i, "a dog at a cliff's brink, a dog on a spring at its foot: one hood over "
                                              "both, the cliff's face the bouncing dog's other wall",
                                           spots=[(-430, -250 + HIVE_UP, 13, 0), (330, GROUND_TOP + HIVE_UP, 13, 1),
                                                  (250, 50, 12, 0)])),
    148: (81, lambda i: brink_over_piston(i, "the brink over a piston: a dog at a cliff's edge, a piston pounding "
                                             "the floor just off its foot, a dog beyond: down the face inside the "
                                             "piston's reach, up over it, a bell", flip=True,
                                          spots=[(-420, -250 + HIVE_UP, 8, 0), (65, GROUND_TOP + HIVE_UP, 12, 0),
                                                 (470, GROUND_TOP + HIVE_UP, 10, 1)])),
    157: (90, lambda i: on_ice(mixed(i, "ice on the posts: a dog in a pit between two posts topped with ice and a dog "
                                        "in the open, both edges open: a flat lid slides off the ice, so it hooks down "
                                        "past the posts", [("ground", -300), ("icedpit", 250)],
                                     [(-510, HIVE_Y, 10, 0), (-90, HIVE_Y, 10, 0), (530, HIVE_Y, 10, 1), (250, 150, 10, 1)],
                                     kinds={"icedpit": iced_pit}, seconds=6, hop=100))),
    159: (92, lambda i: sweeper_between(i, "a sweeper between two dogs: a shuttle sweeps fast just over the floor "
                                           "between them and a red bee hunts from over it: a dome over each dog, the "
                                           "finger arching over the sweeper's path from one to the other",
                                        spots=[(-495, HIVE_Y, 13, 1), (495, HIVE_Y, 14, 0)], chaser=(0, -280, 150, 0))),
    162: (95, lambda i: rising_tables(i, "two tables rising and falling over two dogs: a cloak low on a table is "
                                         "lifted off, so each stands clear of its table's whole travel",
                                      spots=[(-470, HIVE_Y, 11, 0), (0, HIVE_Y, 11, 1), (470, HIVE_Y, 11, 1)])),
}

REPLACES = {level_id for level_id, _ in DESIGNS.values()}
LEVELS = [lambda level_id=level_id, make=make: make(level_id) for level_id, make in DESIGNS.values()]
