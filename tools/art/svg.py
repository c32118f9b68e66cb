"""Small SVG writing helpers shared by every picture of the game.

The game decodes SVG with SDL_image's vector loader, which understands plain shapes, paths,
transforms, opacity and linear/radial gradients (with percentage coordinates only), but no text,
clipping, masks, filters or <use>. Everything here stays inside that set.
"""

import math

OUTLINE = "#3A3A3A"
OUTLINE_OPACITY = 0.9
INK = "#2B2B2B"


def fmt(value):
    """Numbers without noise: 12, 12.5, 12.35."""
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def attrs(**kw):
    """Keyword arguments as SVG attributes; trailing and inner underscores become dashes."""
    parts = []
    for key, value in kw.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        if isinstance(value, float):
            value = fmt(value)
        parts.append(f'{name}="{value}"')
    return " ".join(parts)


def outlined(width=6, colour=OUTLINE):
    """The props' dark outline."""
    return dict(stroke=colour, stroke_width=width, stroke_opacity=OUTLINE_OPACITY, stroke_linejoin="round")


class Svg:
    """One picture: a fixed pixel size, gradient definitions and a list of shapes."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self._ids = 0

    def _id(self, stem):
        self._ids += 1
        return f"{stem}{self._ids}"

    def linear(self, stops, x1="0%", y1="0%", x2="0%", y2="100%"):
        """A linear gradient (vertical by default, top to bottom); returns its fill url."""
        gid = self._id("g")
        self.defs.append(f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">'
                         + _stops(stops) + "</linearGradient>")
        return f"url(#{gid})"

    def radial(self, stops, cx="50%", cy="50%", r="50%"):
        gid = self._id("r")
        self.defs.append(f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">'
                         + _stops(stops) + "</radialGradient>")
        return f"url(#{gid})"

    def add(self, tag, **kw):
        self.body.append(f"<{tag} {attrs(**kw)}/>")

    def circle(self, cx, cy, r, **kw):
        self.add("circle", cx=float(cx), cy=float(cy), r=float(r), **kw)

    def ellipse(self, cx, cy, rx, ry, **kw):
        self.add("ellipse", cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), **kw)

    def rect(self, x, y, w, h, rx=0, **kw):
        self.add("rect", x=float(x), y=float(y), width=float(w), height=float(h),
                 rx=float(rx) if rx else None, **kw)

    def path(self, d, **kw):
        self.add("path", d=d, **kw)

    def polygon(self, points, **kw):
        self.add("polygon", points=" ".join(f"{fmt(x)},{fmt(y)}" for x, y in points), **kw)

    def group(self, transform):
        """Opens a transformed group; close it with end()."""
        self.body.append(f'<g transform="{transform}">')

    def end(self):
        self.body.append("</g>")

    def text(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}">\n'
                + (("<defs>" + "".join(self.defs) + "</defs>\n") if self.defs else "")
                + "\n".join(self.body) + "\n</svg>\n")


def _stops(stops):
    out = []
    for offset, colour, *opacity in stops:
        extra = f' stop-opacity="{fmt(opacity[0])}"' if opacity else ""
        out.append(f'<stop offset="{fmt(offset * 100)}%" stop-color="{colour}"{extra}/>')
    return "".join(out)


def mix(a, b, t):
    """Colour a moved a share t towards colour b ("#RRGGBB")."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(ca, cb))


def lighter(colour, t=0.3):
    return mix(colour, "#FFFFFF", t)


def darker(colour, t=0.25):
    return mix(colour, "#000000", t)


def star_points(cx, cy, outer, inner, points=5, turn=-90):
    """A star's corners, the first one straight up."""
    out = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(turn + i * 180 / points)
        out.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return out


def arc_point(cx, cy, r, degrees):
    """A point on a circle, the angle counted anticlockwise from +x as on screen with y up."""
    angle = math.radians(degrees)
    return cx + r * math.cos(angle), cy - r * math.sin(angle)


def crescent(cx, cy, r, lift):
    """The lower part of a circle left uncovered by the same circle raised by `lift`: the shade band."""
    half = lift / 2
    dx = math.sqrt(r * r - half * half)
    y = cy - half
    return (f"M{fmt(cx - dx)} {fmt(y)} A{fmt(r)} {fmt(r)} 0 1 0 {fmt(cx + dx)} {fmt(y)} "
            f"A{fmt(r)} {fmt(r)} 0 0 1 {fmt(cx - dx)} {fmt(y)} Z")
