"""Level actors: the bee (two wing beats, facing +x as it flies), the hive, the puff a bee leaves
when it vanishes, and the spring at rest and pressed."""

from svg import Svg, INK, darker, lighter, outlined

BEE_YELLOW = "#FFC83D"
BEE_BLACK = "#2B2B2B"
HONEY = "#E8A33D"


def bee(frame):
    """46 × 46, seen from above with its head on the right: the bee turns its x axis towards its
    target, and a top view reads the same at any heading (it is never upside down)."""
    svg = Svg(46, 46)
    draw_bee(svg, frame)
    return svg.text()


def draw_bee(svg, frame):
    line = outlined(2.5)
    svg.path("M8 20 L1 23 L8 26 Z", fill=INK, **outlined(2))
    body = svg.linear([(0, "#FFE08A"), (0.5, BEE_YELLOW), (1, darker(BEE_YELLOW, 0.12))])
    svg.ellipse(21, 23, 14, 10, fill=body, **outlined(3))
    for x in (14, 22):
        svg.path(f"M{x} 14 Q{x + 2} 23 {x} 32 L{x + 4.5} 32.5 Q{x + 6.5} 23 {x + 4.5} 13.5 Z", fill=BEE_BLACK)
    svg.ellipse(21, 23, 14, 10, fill="none", **outlined(3))
    for side in (-1, 1):
        svg.path(f"M37 {23 + side * 4} Q41 {23 + side * 10} 44 {23 + side * 10}", fill="none", stroke=INK,
                 stroke_width=2, stroke_linecap="round")
    svg.circle(36, 23, 7, fill=BEE_YELLOW, **outlined(3))
    for side in (-1, 1):
        svg.circle(39, 23 + side * 3.2, 1.9, fill=INK)
    # Wings spread on the first beat, swept back on the second.
    sweep = 15 if frame == 1 else 45
    wing = dict(fill="#CFEFFF", fill_opacity=0.85, **line)
    for side in (-1, 1):
        svg.ellipse(21, 23 + side * 12, 5.5, 9, transform=f"rotate({side * sweep} 21 23)", **wing)
    svg.ellipse(20, 11, 2, 3.5, fill="#FFFFFF", opacity=0.7, transform=f"rotate({-sweep} 21 23)")


def hive():
    """120 × 130: a honey dome of stacked rings with a dark door at the bottom."""
    svg = Svg(120, 130)
    line = outlined(6)
    rings = [(22, 22), (40, 36), (52, 52), (56, 70), (52, 88), (40, 104)]
    fill = svg.linear([(0, lighter(HONEY, 0.3)), (0.5, HONEY), (1, darker(HONEY, 0.15))])
    svg.path("M60 6 C100 6 116 60 110 90 C106 114 86 124 60 124 C34 124 14 114 10 90 C4 60 20 6 60 6 Z",
             fill=fill, **line)
    for half, y in rings[1:]:
        svg.path(f"M{60 - half + 4} {y + 4} Q60 {y + 12} {60 + half - 4} {y + 4}", fill="none",
                 stroke=darker(HONEY, 0.3), stroke_width=4, stroke_linecap="round", opacity=0.7)
    svg.ellipse(42, 30, 12, 7, fill="#FFFFFF", opacity=0.35, transform="rotate(-30 42 30)")
    svg.ellipse(60, 104, 14, 11, fill=INK, **outlined(3))
    svg.path("M60 0 L60 7", stroke=darker(HONEY, 0.45), stroke_width=6, stroke_linecap="round")
    svg.path("M34 62 Q36 72 32 78", fill="none", stroke="#FFD98A", stroke_width=5, stroke_linecap="round")
    svg.circle(32, 82, 3.5, fill="#FFD98A")
    return svg.text()


def puff(frame, frames=4):
    """80 × 80 soft cloud that swells and fades over the frames."""
    svg = Svg(80, 80)
    t = (frame - 1) / (frames - 1)
    scale = 0.45 + 0.55 * t
    opacity = 1.0 - 0.75 * t
    blobs = [(40, 44, 16), (27, 38, 12), (53, 38, 12), (33, 52, 11), (48, 52, 11), (40, 30, 11)]
    fill = svg.radial([(0, "#FFFFFF"), (0.7, "#F1F1F1"), (1, "#D8D8D8")])
    for x, y, r in blobs:
        svg.circle(40 + (x - 40) * (0.8 + 0.6 * t), 42 + (y - 42) * (0.8 + 0.6 * t), r * scale * 1.3,
                   fill=fill, stroke="#B9B9B9", stroke_width=2.5, stroke_opacity=0.8 * opacity, opacity=opacity)
    for i, (dx, dy) in enumerate(((-30, -24), (30, -20), (-26, 28), (28, 26))):
        if frame > 1:
            svg.circle(40 + dx * (0.6 + 0.5 * t), 42 + dy * (0.6 + 0.5 * t), 3 + (i % 2), fill="#FFFFFF",
                       stroke="#B9B9B9", stroke_width=1.5, opacity=opacity)
    return svg.text()


def spring(pressed):
    """100 × 90, base plate at the bottom in both states, so swapping them keeps the base still."""
    svg = Svg(100, 90)
    line = outlined(5)
    top = 34 if pressed else 8
    base_y = 74
    metal = svg.linear([(0, "#F4F6F8"), (1, "#A9B3BD")])
    red = "#E5484D"
    svg.rect(10, base_y, 80, 12, rx=5, fill=darker("#7D8797", 0.1), **line)
    coils = 5
    span = base_y - (top + 12)
    step = span / coils
    d = f"M32 {base_y}"
    for i in range(coils):
        y = base_y - (i + 0.5) * step
        d += f" L{68 if i % 2 == 0 else 32} {y:.1f}"
    d += f" L50 {top + 12}"
    svg.path(d, fill="none", stroke="#5F6B7A", stroke_width=10, stroke_linecap="round", stroke_linejoin="round")
    svg.path(d, fill="none", stroke=metal, stroke_width=5, stroke_linecap="round", stroke_linejoin="round")
    plate = svg.linear([(0, lighter(red, 0.3)), (1, red)])
    svg.rect(6, top, 88, 14, rx=7, fill=plate, **line)
    svg.rect(14, top + 3, 40, 3.5, rx=1.7, fill="#FFFFFF", opacity=0.55)
    if pressed:
        for x in (8, 92):
            svg.path(f"M{x} {top - 10} L{x + (6 if x < 50 else -6)} {top - 3}", stroke=INK, stroke_width=3,
                     stroke_linecap="round", opacity=0.6)
    return svg.text()


def pictures():
    out = [(f"Img/actors/bee_{k}", bee(k)) for k in (1, 2)]
    out.append(("Img/actors/hive", hive()))
    out += [(f"Img/effects/puff_{k}", puff(k)) for k in range(1, 5)]
    out.append(("Img/actors/spring_1_1", spring(False)))
    out.append(("Img/actors/spring_1_2", spring(True)))
    return out

