"""Button icons drawn in one colour (white on the button, darker under it as its shadow) around a
centre point, about 64 units across; some have a detail drawn after them in the button's colour."""

import math

from svg import fmt, star_points

WHITE = "#FFFFFF"


def _stroke(ink, width=12):
    return dict(fill="none", stroke=ink, stroke_width=width, stroke_linecap="round", stroke_linejoin="round")


def _solid(ink, width=5):
    return dict(fill=ink, stroke=ink, stroke_width=width, stroke_linejoin="round")


def restart(svg, x, y, ink):
    r = 23
    start, end = math.radians(-50), math.radians(215)
    sx, sy = x + r * math.cos(start), y + r * math.sin(start)
    ex, ey = x + r * math.cos(end), y + r * math.sin(end)
    svg.path(f"M{fmt(sx)} {fmt(sy)} A{r} {r} 0 1 1 {fmt(ex)} {fmt(ey)}", **_stroke(ink, 11))
    # The arrow head at the end of the turn, pointing along it.
    tx, ty = -math.sin(end), math.cos(end)
    nx, ny = math.cos(end), math.sin(end)
    svg.polygon([(ex + tx * 16, ey + ty * 16), (ex + nx * 14 - tx * 3, ey + ny * 14 - ty * 3),
                 (ex - nx * 14 - tx * 3, ey - ny * 14 - ty * 3)], **_solid(ink, 4))


def hint(svg, x, y, ink):
    svg.path(f"M{x - 12} {y + 12} C{x - 12} {y + 2} {x - 24} {y - 4} {x - 24} {y - 16} "
             f"A24 24 0 0 1 {x + 24} {y - 16} C{x + 24} {y - 4} {x + 12} {y + 2} {x + 12} {y + 12} Z", **_solid(ink, 3))
    svg.rect(x - 12, y + 16, 24, 7, rx=3.5, fill=ink)
    svg.rect(x - 8, y + 26, 16, 6, rx=3, fill=ink)


def hint_glow(svg, x, y, colour):
    svg.path(f"M{x - 9} {y - 16} Q{x - 8} {y - 25} {x + 1} {y - 27}", **_stroke("#FFE9A8", 5))


def skip(svg, x, y, ink):
    # Fast forward to the end bar, with a small video badge in the corner.
    svg.polygon([(x - 28, y - 20), (x - 2, y), (x - 28, y + 20)], **_solid(ink))
    svg.polygon([(x - 4, y - 20), (x + 22, y), (x - 4, y + 20)], **_solid(ink))
    svg.rect(x + 24, y - 21, 7, 42, rx=3.5, fill=ink)


def skip_badge(svg, x, y, colour):
    """The little video sign: skipping costs a video."""
    bx, by = x + 26, y + 28
    svg.rect(bx - 15, by - 11, 30, 22, rx=6, fill=WHITE, stroke=colour, stroke_width=3)
    svg.polygon([(bx - 4, by - 6), (bx + 7, by), (bx - 4, by + 6)], fill=colour)


def home(svg, x, y, ink):
    svg.polygon([(x - 30, y - 2), (x, y - 28), (x + 30, y - 2)], **_solid(ink, 8))
    svg.rect(x - 21, y - 6, 42, 32, rx=4, fill=ink)


def door(svg, x, y, colour):
    svg.rect(x - 7, y + 8, 14, 18, rx=3, fill=colour)


def next_arrow(svg, x, y, ink):
    svg.path(f"M{x - 24} {y} L{x + 20} {y}", **_stroke(ink, 12))
    svg.path(f"M{x + 2} {y - 20} L{x + 24} {y} L{x + 2} {y + 20}", **_stroke(ink, 12))


def back_arrow(svg, x, y, ink):
    svg.path(f"M{x + 24} {y} L{x - 20} {y}", **_stroke(ink, 12))
    svg.path(f"M{x - 2} {y - 20} L{x - 24} {y} L{x - 2} {y + 20}", **_stroke(ink, 12))


def close(svg, x, y, ink):
    svg.path(f"M{x - 20} {y - 20} L{x + 20} {y + 20} M{x + 20} {y - 20} L{x - 20} {y + 20}", **_stroke(ink, 13))


def gear(svg, x, y, ink):
    teeth = 8
    d = ""
    for i in range(teeth * 4):
        angle = math.radians(i * 360 / (teeth * 4) - 90 + 360 / (teeth * 8))
        radius = 30 if (i % 4) in (1, 2) else 22
        px, py = x + radius * math.cos(angle), y + radius * math.sin(angle)
        d += ("M" if i == 0 else "L") + f"{fmt(px)} {fmt(py)} "
    d += f"Z M{x + 10} {y} A10 10 0 1 0 {x - 10} {y} A10 10 0 1 0 {x + 10} {y} Z"
    svg.path(d, fill_rule="evenodd", **_solid(ink, 3))


def bag(svg, x, y, ink):
    svg.path(f"M{x - 13} {y - 10} L{x - 13} {y - 16} A13 13 0 0 1 {x + 13} {y - 16} L{x + 13} {y - 10}",
             **_stroke(ink, 7))
    svg.path(f"M{x - 26} {y - 10} L{x + 26} {y - 10} L{x + 30} {y + 26} Q{x + 30} {y + 30} {x + 26} {y + 30} "
             f"L{x - 26} {y + 30} Q{x - 30} {y + 30} {x - 30} {y + 26} Z", **_solid(ink, 4))


def bag_mark(svg, x, y, colour):
    svg.polygon(star_points(x, y + 11, 10, 4.5), fill=colour)


def grid(svg, x, y, ink):
    for row in range(3):
        for col in range(3):
            svg.rect(x - 28 + col * 20, y - 28 + row * 20, 16, 16, rx=4, fill=ink)


def video(svg, x, y, ink):
    svg.rect(x - 30, y - 22, 60, 44, rx=10, fill=ink)


def video_play(svg, x, y, colour):
    svg.polygon([(x - 8, y - 12), (x + 12, y), (x - 8, y + 12)], fill=colour, stroke=colour, stroke_width=4,
                stroke_linejoin="round")


def question(svg, x, y, ink):
    svg.path(f"M{x - 17} {y - 14} A17 17 0 1 1 {x + 7} {y + 1} C{x + 1} {y + 4} {x} {y + 7} {x} {y + 13}",
             **_stroke(ink, 11))
    svg.circle(x, y + 28, 7, fill=ink)


# Each button: its icon, and an optional detail drawn after the white icon in the button's colour.
ICONS = {
    "restart": (restart, None),
    "hint": (hint, hint_glow),
    "skip": (skip, skip_badge),
    "home": (home, door),
    "next": (next_arrow, None),
    "back": (back_arrow, None),
    "close": (close, None),
    "settings": (gear, None),
    "shop": (bag, bag_mark),
    "levels": (grid, None),
    "video": (video, video_play),
    "help": (question, None),
}
