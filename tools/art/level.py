"""Level scenery: ground, platform and wall pieces that stay good-looking when a sprite stretches
them (horizontal bands for the ground and platform, vertical ones for the wall, no round details),
the spike strip, the dotted hint dot and the countdown face."""

from svg import Svg, INK, darker, lighter, outlined, arc_point, fmt

EARTH = "#8B5E3C"
GRASS = "#6FBF4B"
DANGER = "#E5484D"


def ground():
    """400 × 120: grass band on top of warm earth; stretched to any width or depth."""
    svg = Svg(400, 120)
    earth = svg.linear([(0, lighter(EARTH, 0.08)), (1, darker(EARTH, 0.22))])
    svg.rect(0, 14, 400, 106, fill=earth)
    for y, opacity in ((50, 0.10), (78, 0.08), (102, 0.10)):
        svg.rect(0, y, 400, 5, fill="#000000", opacity=opacity)
    svg.rect(0, 36, 400, 5, fill="#FFFFFF", opacity=0.08)
    grass = svg.linear([(0, lighter(GRASS, 0.25)), (1, GRASS)])
    svg.rect(0, 0, 400, 26, fill=grass)
    svg.rect(0, 26, 400, 6, fill=darker(GRASS, 0.25))
    svg.rect(0, 4, 400, 4, fill="#FFFFFF", opacity=0.25)
    return svg.text()


def platform():
    """300 × 40: a plank with a grass lip and rounded ends, outlined like the props."""
    svg = Svg(300, 40)
    line = outlined(6)
    body = svg.linear([(0, lighter(EARTH, 0.1)), (1, darker(EARTH, 0.2))])
    svg.rect(3, 3, 294, 34, rx=12, fill=body, **line)
    svg.path("M10 16 L10 12 Q10 6 18 6 L282 6 Q290 6 290 12 L290 16 Z", fill=GRASS)
    svg.rect(14, 8, 272, 3, fill="#FFFFFF", opacity=0.3)
    svg.rect(12, 27, 276, 3, fill="#000000", opacity=0.12)
    svg.rect(3, 3, 294, 34, rx=12, fill="none", **line)
    return svg.text()


def wall():
    """40 × 300: a standing post with a light band on the left and a shade on the right."""
    svg = Svg(40, 300)
    line = outlined(6)
    body = svg.linear([(0, lighter(EARTH, 0.18)), (0.6, EARTH), (1, darker(EARTH, 0.22))], x2="100%", y2="0%")
    svg.rect(3, 3, 34, 294, rx=12, fill=body, **line)
    svg.rect(10, 14, 4, 272, rx=2, fill="#FFFFFF", opacity=0.25)
    svg.rect(3, 3, 34, 16, rx=8, fill=GRASS, **outlined(4))
    return svg.text()


def spikes():
    """120 × 40: four steel teeth on a dark base, the tips a warning red."""
    svg = Svg(120, 40)
    line = outlined(4)
    steel = svg.linear([(0, "#F0F3F6"), (1, "#8E99A4")], x2="100%", y2="0%")
    svg.rect(2, 30, 116, 8, rx=3, fill="#4A525C", **line)
    for i in range(4):
        x = 2 + i * 29
        svg.polygon([(x, 32), (x + 14.5, 4), (x + 29, 32)], fill=steel, **line)
        svg.polygon([(x + 10.5, 12), (x + 14.5, 4), (x + 18.5, 12)], fill=DANGER)
    return svg.text()


def hint_dot():
    """28 × 28: one dot of the suggested stroke, a soft ink disc with a white ring."""
    svg = Svg(28, 28)
    svg.circle(14, 14, 12, fill="#FFFFFF", opacity=0.85)
    svg.circle(14, 14, 8.5, fill=INK, opacity=0.75)
    svg.circle(12, 12, 2.5, fill="#FFFFFF", opacity=0.5)
    return svg.text()


def countdown():
    """180 × 180 stopwatch face; the seconds label sits on its centre, inside the clear dial."""
    svg = Svg(180, 180)
    line = outlined(6)
    orange = "#FF8A3D"
    svg.rect(78, 4, 24, 16, rx=5, fill=darker(orange, 0.1), **line)
    for angle in (45, 135):
        x, y = arc_point(90, 94, 74, angle)
        svg.circle(x, y, 9, fill=darker(orange, 0.1), **line)
    ring = svg.linear([(0, lighter(orange, 0.25)), (1, darker(orange, 0.12))])
    svg.circle(90, 94, 76, fill=ring, **line)
    face = svg.linear([(0, "#FFFFFF"), (1, "#EDEFF2")])
    svg.circle(90, 94, 62, fill=face, stroke=darker(orange, 0.3), stroke_width=3)
    for i in range(12):
        outer = arc_point(90, 94, 56, i * 30)
        inner = arc_point(90, 94, 50 if i % 3 else 46, i * 30)
        svg.path(f"M{fmt(outer[0])} {fmt(outer[1])} L{fmt(inner[0])} {fmt(inner[1])}", stroke="#9AA3AD",
                 stroke_width=3, stroke_linecap="round")
    svg.ellipse(62, 52, 20, 9, fill="#FFFFFF", opacity=0.5, transform="rotate(-30 62 52)")
    return svg.text()


def pictures():
    return [
        ("Img/level/ground", ground()),
        ("Img/level/platform", platform()),
        ("Img/level/wall", wall()),
        ("Img/level/spikes", spikes()),
        ("Img/level/hint_dot", hint_dot()),
        ("Img/hud/countdown", countdown()),
    ]
