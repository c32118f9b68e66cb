"""Building blocks for level templates: a level is laid out in canvas units (1080 x 1920, origin at
the centre, y up) and written as content/prefab/level/level_<id>.json, the form the game loads.

Designers describe a level in a few lines (see batch_*.py); the kit fills in the parts every level
shares (ground, side walls, countdown placeholder, hint) so that levels stay consistent and a change
to a shared part is made once.
"""
import json
import math
import os

GROUND_TOP = -500          # top edge of the standard ground, canvas units
HINT_SPACING = 12.2        # canvas units between hint points: a steady player's pace
COUNTDOWN_AT = (380, 500)  # where the countdown sits on every level
WORLD = 0.01               # world units per canvas unit
# Children of "Canvas/node_game/pengzhuang" in content/scenes/game1.json: a 40 x 2400 wall just
# off each side of the screen (centres at x = -580 and 580).
SHARED_BODIES = ("wall_left", "wall_right")


def _r(v):
    return round(v, 3)


def _box(name, x, y, w, h, rotation=0.0, picture="Img/level/ground", friction=0.9, bounciness=None,
         visible=True, fill_screen=False):
    node = {"name": name, "position": [_r(x), _r(y)]}
    if rotation:
        node["rotation"] = _r(rotation)
    comps = []
    if visible and picture:
        sprite = {"type": "Sprite", "picture": picture, "size": [_r(w), _r(h)]}
        if fill_screen:  # on a screen of another aspect the picture continues into the letterbox bars
            sprite["fillScreen"] = True
        comps.append(sprite)
    collider = {"type": "BoxCollider", "size": [_r(w), _r(h)], "friction": friction}
    if bounciness is not None:
        collider["bounciness"] = bounciness
    comps.append(collider)
    node["components"] = comps
    return node


class Level:
    """One level template. Coordinates are canvas units; the hint is given as a canvas polyline."""

    def __init__(self, level_id, ink=100, coins=25, seconds=8, ground=True, idea=""):
        self.id = str(level_id)
        self.ink = ink
        self.coins = coins
        self.seconds = seconds
        self.idea = idea
        self.children = []
        self.shared_bodies = []
        self.hint = []
        self.dogs = []
        if ground:
            self.block("ground", 0, GROUND_TOP - 230, 1080, 460, fill_screen=True)
        # The invisible walls just off the screen's sides are the game scene's shared collision
        # bodies (SHARED_BODIES), there for every level unless it switches one off.

    # --- static geometry -------------------------------------------------------------------
    def block(self, name, x, y, w, h, rotation=0.0, friction=0.9, picture="Img/level/ground", fill_screen=False):
        """A static box centred at (x, y); fill_screen for scenery on the canvas's edge."""
        self.children.append(_box(name, x, y, w, h, rotation, picture, friction, fill_screen=fill_screen))
        return self

    def wall(self, name, x, y, w, h, rotation=0.0):
        return self.block(name, x, y, w, h, rotation, picture="Img/level/wall")

    def platform(self, name, x, y, w, h=40, rotation=0.0):
        return self.block(name, x, y, w, h, rotation, picture="Img/level/platform")

    def ledge(self, name, x_left, x_right, top, depth=None):
        """A block from the ground up to `top`, between two x positions."""
        bottom = GROUND_TOP - 10
        h = top - bottom if depth is None else depth
        return self.block(name, (x_left + x_right) / 2, top - h / 2, x_right - x_left, h)

    def slope(self, name, x, y, w, degrees, h=60):
        """A tilted slab centred at (x, y); negative degrees fall to the right."""
        return self.block(name, x, y, w, h, rotation=degrees)

    def spring(self, name, x, y, bounciness=0.6):
        self.children.append({
            "name": name, "position": [_r(x), _r(y)],
            "components": [
                {"type": "Sprite", "picture": "Img/actors/spring_1_1", "size": [100, 90]},
                {"type": "Animator", "states": ["spring_1_1", "spring_1_2"],
                 "frames": ["Img/actors/spring_1_1", "Img/actors/spring_1_2"]},
                {"type": "BoxCollider", "size": [100, 90], "bounciness": bounciness},
            ]})
        return self

    def node(self, node):
        """Any other node (an actor template of prefab/actors, say)."""
        self.children.append(node)
        return self

    def switch_off(self, name):
        """Switch off one of the game scene's shared collision bodies for this level: with
        "wall_right" off, a stroke or a bee shoved past the screen's right edge is gone."""
        if name not in SHARED_BODIES:
            raise ValueError("no shared collision body " + name + "; the scene has " + ", ".join(SHARED_BODIES))
        self.shared_bodies.append(name)
        return self

    # --- actors ----------------------------------------------------------------------------
    def dog(self, name="mao", x=0.0, y=GROUND_TOP + 70, health=None):
        node = {"template": "prefab/actors/dog", "name": name, "position": [_r(x), _r(y)]}
        if health is not None:
            node["components"] = [{"type": "node_mao", "csxlNum": health}]
        self.children.append(node)
        self.dogs.append(name)
        return self

    def hive(self, name, x, y, target="mao", bees=14, interval=0.12):
        self.children.append({
            "template": "prefab/actors/hive", "name": name, "position": [_r(x), _r(y)],
            "components": [{"type": "node_miFengWo", "node_muBiao": "node_neiRong/" + target,
                            "ziDanShuLiang": bees, "jianGeShiJian": interval}]})
        return self

    # --- hazards and movers (docs/actors.md) ------------------------------------------------
    def _actor(self, template, name, x, y, component=None, fields=None, rotation=0.0):
        node = {"template": "prefab/actors/" + template, "name": name, "position": [_r(x), _r(y)]}
        if rotation:
            node["rotation"] = _r(rotation)
        fields = {k: v for k, v in (fields or {}).items() if v is not None}
        if component and fields:
            node["components"] = [dict({"type": component}, **fields)]
        self.children.append(node)
        return self

    def spikes(self, name, x, y, rotation=0.0, damage=None):
        """A 120 x 40 strip of spikes centred at (x, y), points up (turn it for walls)."""
        return self._actor("spikes", name, x, y, "node_diCi", {"shNum": damage}, rotation)

    def shuttle(self, name, x, y, velocity=(0, 1), interval=1.5):
        """A 240 x 40 moving platform; velocity in world units a second (1 = 100 canvas units)."""
        return self._actor("shuttle", name, x, y, "MoveUpDown",
                           {"velocity": [_r(velocity[0]), _r(velocity[1])], "interval": interval})

    def chasing_bee(self, name, x, y, target="mao", movespeed=None, attackrange=None, lives=None, damage=None):
        """A bee that hunts `target` from the moment the level shows, before the stroke."""
        return self._actor("chasing_bee", name, x, y, "node_miFeng",
                           {"node_muBiao": "node_neiRong/" + target, "movespeed": movespeed,
                            "attackrange": attackrange, "yxpzcs": lives, "shNum": damage})

    def follower(self, name, x, y):
        """The helper that walks to the held finger round the level's static obstacles."""
        return self._actor("follower", name, x, y)

    def fist(self, name, x, y, rotation=0.0):
        """A boxing glove on a kinematic body, punching towards +x (turn it to aim)."""
        return self._actor("fist", name, x, y, rotation=rotation)

    def connector(self, name, start, end):
        """An interface bar from start to end (canvas units); hidden until something shows it."""
        return self._actor("connector", name, 0, 0, "node_xian",
                           {"kaiShiPos": [_r(start[0]), _r(start[1]), 0], "jieSuPos": [_r(end[0]), _r(end[1]), 0]})

    # --- the hint ----------------------------------------------------------------------------
    def hint_path(self, points):
        """The hint as a canvas polyline, resampled at a player's pace."""
        self.hint = resample(points, HINT_SPACING)
        return self

    def hint_arc(self, cx, cy, radius, start_deg=180, end_deg=0, rx=None):
        """An arc (a dome by default: from the left, over the top, to the right)."""
        rx = radius if rx is None else rx
        steps = 64
        pts = []
        for i in range(steps + 1):
            a = math.radians(start_deg + (end_deg - start_deg) * i / steps)
            pts.append((cx + rx * math.cos(a), cy + radius * math.sin(a)))
        return self.hint_path(pts)

    # --- output ------------------------------------------------------------------------------
    def to_json(self):
        content = list(self.children)
        content.append({"name": "node_daoJiShi", "position": list(COUNTDOWN_AT),
                        "components": [{"type": "node_daoJiShi", "second": self.seconds}]})
        content.append({"name": "node_tiShi", "active": False,
                        "components": [{"type": "level_hint",
                                        "points": [[_r(x * WORLD), _r(y * WORLD)] for x, y in self.hint]}]})
        return {
            "name": "level_" + self.id,
            "components": [{"type": "level", "csylNum": self.ink, "jiangLiJinBi": self.coins,
                            "node_hlpzt": self.shared_bodies}],
            "children": [{"name": "node_neiRong", "active": False, "children": content}],
        }

    def text(self):
        return json.dumps(self.to_json(), indent=1, ensure_ascii=False) + "\n"

    def save(self, folder):
        path = os.path.join(folder, "level_" + self.id + ".json")
        with open(path, "w", encoding="utf-8") as f:
            f.write(self.text())
        return path


def arc(cx, cy, rx, ry=None, start_deg=180, end_deg=0, steps=48):
    """Points of an elliptic arc (canvas units), for composing hints: a dome by default."""
    ry = rx if ry is None else ry
    return [(cx + rx * math.cos(math.radians(start_deg + (end_deg - start_deg) * i / steps)),
             cy + ry * math.sin(math.radians(start_deg + (end_deg - start_deg) * i / steps)))
            for i in range(steps + 1)]


def resample(points, spacing):
    """Points every `spacing` along a polyline, keeping both ends."""
    if len(points) < 2:
        return list(points)
    out = [points[0]]
    carried = 0.0
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        seg = math.hypot(bx - ax, by - ay)
        along = spacing - carried
        while along <= seg:
            out.append((ax + (bx - ax) * along / seg, ay + (by - ay) * along / seg))
            along += spacing
        carried = seg - (along - spacing)
    end = points[-1]
    if math.hypot(end[0] - out[-1][0], end[1] - out[-1][1]) > spacing * 0.35:
        out.append(end)
    return out
