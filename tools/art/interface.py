"""Interface pictures: round and wide buttons, stars, the coin, the ink gauge, the coin multiplier
meter and its needle, the results panel, level-select cells and the home title badge.
Text is never baked in: labels draw it on top."""

from svg import Svg, INK, arc_point, darker, fmt, lighter, outlined, star_points
from actors import draw_bee
from icons import ICONS
import dogs

STAR_LIT = "#FFD23F"
STAR_DARK = "#C9C9C9"
COIN = "#FFB400"
INK_BLUE = "#3D8BFF"
DANGER = "#E5484D"

BUTTON_COLOURS = {
    "restart": "#FF8A3D",
    "hint": "#F7B500",
    "skip": "#8E6CF0",
    "home": "#3D8BFF",
    "next": "#45C15C",
    "back": "#36B7D9",
    "close": DANGER,
    "settings": "#7D8797",
    "shop": "#EE6FAE",
    "levels": "#20B59D",
    "video": "#FF6A4D",
    "help": "#5C7CFA",
}

BUTTON = 140


def round_button(kind):
    """140 × 140: a coloured disc on a darker rim (its pressed depth), the icon in white."""
    colour = BUTTON_COLOURS[kind]
    svg = Svg(BUTTON, BUTTON)
    cx, cy, r = 70, 66, 60
    line = outlined(6)
    svg.circle(cx, cy + 6, r, fill=darker(colour, 0.3), **line)
    body = svg.linear([(0, lighter(colour, 0.3)), (0.6, colour), (1, darker(colour, 0.08))])
    svg.circle(cx, cy, r, fill=body, **line)
    svg.ellipse(cx - 18, cy - 36, 24, 11, fill="#FFFFFF", opacity=0.35, transform=f"rotate(-20 {cx - 18} {cy - 36})")
    icon, detail = ICONS[kind]
    # The icon's shadow, a little lower and in a darker shade of the button, gives it depth.
    icon(svg, cx, cy + 4, darker(colour, 0.35))
    icon(svg, cx, cy, "#FFFFFF")
    if detail:
        detail(svg, cx, cy, colour)
    return svg.text()


def wide_button(colour):
    """440 × 150 pill: the start and claim buttons; the label is centred on the picture."""
    svg = Svg(440, 150)
    line = outlined(7)
    svg.rect(6, 18, 428, 124, rx=60, fill=darker(colour, 0.3), **line)
    body = svg.linear([(0, lighter(colour, 0.3)), (0.6, colour), (1, darker(colour, 0.08))])
    svg.rect(6, 8, 428, 124, rx=60, fill=body, **line)
    svg.rect(48, 20, 240, 20, rx=10, fill="#FFFFFF", opacity=0.35)
    svg.circle(396, 34, 7, fill="#FFFFFF", opacity=0.35)
    return svg.text()


def star(lit, size):
    """A rounded five-point star; the big one on the results screen, the small one in the grid."""
    svg = Svg(size, size)
    colour = STAR_LIT if lit else STAR_DARK
    width = max(3.0, size * 0.05)
    c = size / 2
    points = star_points(c, c + size * 0.03, size * 0.45, size * 0.22)
    fill = svg.linear([(0, lighter(colour, 0.35)), (0.6, colour), (1, darker(colour, 0.1))])
    svg.polygon(points, fill=fill, **outlined(width))
    svg.polygon(star_points(c - size * 0.06, c - size * 0.06, size * 0.13, size * 0.06), fill="#FFFFFF",
                opacity=0.55 if lit else 0.35)
    return svg.text()


def coin():
    """72 × 72 gold coin with a paw stamped in it."""
    svg = Svg(72, 72)
    svg.circle(36, 38, 31, fill=darker(COIN, 0.25), **outlined(5))
    face = svg.linear([(0, lighter(COIN, 0.35)), (1, COIN)])
    svg.circle(36, 35, 31, fill=face, **outlined(5))
    svg.circle(36, 35, 22, fill="none", stroke=darker(COIN, 0.2), stroke_width=3)
    paw = darker(COIN, 0.28)
    svg.ellipse(36, 41, 9, 7.5, fill=paw)
    for dx, dy in ((-11, 30), (-4, 25), (4, 25), (11, 30)):
        svg.ellipse(36 + dx, dy, 3.6, 4.4, fill=paw)
    svg.ellipse(26, 18, 8, 4, fill="#FFFFFF", opacity=0.55, transform="rotate(-30 26 18)")
    return svg.text()


GAUGE_W, GAUGE_H, GAUGE_INSET = 480, 64, 10


def gauge_frame():
    """480 × 64: the empty trough of the ink gauge, drawn across the whole slider rectangle."""
    svg = Svg(GAUGE_W, GAUGE_H)
    svg.rect(4, 4, GAUGE_W - 8, GAUGE_H - 8, rx=(GAUGE_H - 8) / 2, fill="#FFFFFF", **outlined(6))
    trough = svg.linear([(0, "#C9D3E0"), (1, "#E8EDF4")])
    inner_h = GAUGE_H - 2 * GAUGE_INSET
    svg.rect(GAUGE_INSET, GAUGE_INSET, GAUGE_W - 2 * GAUGE_INSET, inner_h, rx=inner_h / 2, fill=trough)
    return svg.text()


def gauge_fill():
    """480 × 64, white shading only: the slider's fill colour (#3D8BFF by default) tints it, so the
    gauge can change colour without a new picture. The bar lies exactly inside the trough."""
    svg = Svg(GAUGE_W, GAUGE_H)
    inner_h = GAUGE_H - 2 * GAUGE_INSET
    shade = svg.linear([(0, "#FFFFFF"), (0.55, "#F2F2F2"), (1, "#BDBDBD")])
    svg.rect(GAUGE_INSET, GAUGE_INSET, GAUGE_W - 2 * GAUGE_INSET, inner_h, rx=inner_h / 2, fill=shade)
    svg.rect(GAUGE_INSET + 14, GAUGE_INSET + 6, GAUGE_W - 2 * GAUGE_INSET - 28, 7, rx=3.5, fill="#FFFFFF")
    return svg.text()


# The coin multiplier meter. Angles are those of the needle's z rotation: 0 points right, 180 left.
METER_W, METER_H = 400, 230
HUB = (200, 200)
METER_R = 180
METER_SEGMENTS = [(0, 36, "#8FD3FF"), (36, 84, "#45C15C"), (84, 108, "#FF8A3D"), (108, 144, "#EE6FAE"),
                  (144, 180, "#8E6CF0")]
MARKS = {2: 60, 3: 96}


def _sector(cx, cy, r_out, r_in, a0, a1):
    p0, p1 = arc_point(cx, cy, r_out, a0), arc_point(cx, cy, r_out, a1)
    q1, q0 = arc_point(cx, cy, r_in, a1), arc_point(cx, cy, r_in, a0)
    large = 1 if a1 - a0 > 180 else 0
    return (f"M{fmt(p0[0])} {fmt(p0[1])} A{r_out} {r_out} 0 {large} 0 {fmt(p1[0])} {fmt(p1[1])} "
            f"L{fmt(q1[0])} {fmt(q1[1])} A{r_in} {r_in} 0 {large} 1 {fmt(q0[0])} {fmt(q0[1])} Z")


def _glyph(svg, kind, x, y, size, width):
    """The few characters the meter shows, as strokes: "x", "2" and "3"."""
    s = size / 2
    style = dict(fill="none", stroke=INK, stroke_width=width, stroke_linecap="round", stroke_linejoin="round")
    if kind == "x":
        svg.path(f"M{fmt(x - s * 0.5)} {fmt(y - s * 0.2)} L{fmt(x + s * 0.5)} {fmt(y + s * 0.8)} "
                 f"M{fmt(x + s * 0.5)} {fmt(y - s * 0.2)} L{fmt(x - s * 0.5)} {fmt(y + s * 0.8)}", **style)
    elif kind == "2":
        svg.path(f"M{fmt(x - s * 0.6)} {fmt(y - s * 0.5)} Q{fmt(x - s * 0.5)} {fmt(y - s)} {fmt(x)} {fmt(y - s)} "
                 f"Q{fmt(x + s * 0.65)} {fmt(y - s)} {fmt(x + s * 0.6)} {fmt(y - s * 0.4)} "
                 f"Q{fmt(x + s * 0.5)} {fmt(y)} {fmt(x - s * 0.65)} {fmt(y + s)} L{fmt(x + s * 0.7)} {fmt(y + s)}",
                 **style)
    else:
        svg.path(f"M{fmt(x - s * 0.6)} {fmt(y - s * 0.7)} Q{fmt(x)} {fmt(y - s * 1.25)} {fmt(x + s * 0.5)} "
                 f"{fmt(y - s * 0.55)} Q{fmt(x + s * 0.5)} {fmt(y - s * 0.05)} {fmt(x - s * 0.1)} {fmt(y - s * 0.05)} "
                 f"Q{fmt(x + s * 0.75)} {fmt(y)} {fmt(x + s * 0.6)} {fmt(y + s * 0.55)} "
                 f"Q{fmt(x + s * 0.3)} {fmt(y + s * 1.2)} {fmt(x - s * 0.65)} {fmt(y + s * 0.7)}", **style)


def meter():
    """400 × 230 half dial; its hub (where the needle turns) is 200 from the left and 200 from the
    top, i.e. 85 below the picture's centre. ×2 sits at 60 degrees and ×3 at 96."""
    svg = Svg(METER_W, METER_H)
    cx, cy = HUB
    line = outlined(7)
    svg.path(_sector(cx, cy, METER_R + 12, 0.01, 0, 180), fill="#FFFFFF", **line)
    svg.rect(cx - METER_R - 12, cy - 4, 2 * METER_R + 24, 30, rx=12, fill="#FFFFFF", **line)
    for a0, a1, colour in METER_SEGMENTS:
        fill = svg.linear([(0, lighter(colour, 0.2)), (1, colour)])
        svg.path(_sector(cx, cy, METER_R, 70, a0, a1), fill=fill, stroke="#FFFFFF", stroke_width=4,
                 stroke_linejoin="round")
    for multiplier, angle in MARKS.items():
        x, y = arc_point(cx, cy, 152, angle)
        _glyph(svg, "x", x - 13, y - 4, 18, 5)
        _glyph(svg, str(multiplier), x + 9, y, 26, 6)
        tip, base = arc_point(cx, cy, METER_R - 2, angle), arc_point(cx, cy, METER_R - 8, angle)
        svg.path(f"M{fmt(tip[0])} {fmt(tip[1])} L{fmt(base[0])} {fmt(base[1])}", stroke="#FFFFFF",
                 stroke_width=6, stroke_linecap="round")
    svg.circle(cx, cy, 30, fill="#F1F3F6", stroke="#C9D0D8", stroke_width=3)
    return svg.text()


def needle():
    """300 × 44: the needle points along +x from the picture's centre (its turning point), so a
    z rotation of 0 points at the meter's right end and 180 at its left end."""
    svg = Svg(300, 44)
    line = outlined(5)
    svg.path("M150 12 L276 20 Q282 22 276 24 L150 32 Z", fill=DANGER, **line)
    svg.path("M156 17 L258 21", stroke="#FFFFFF", stroke_width=3, stroke_linecap="round", opacity=0.55)
    svg.circle(150, 22, 18, fill="#5F6B7A", **line)
    svg.circle(146, 18, 6, fill="#FFFFFF", opacity=0.5)
    return svg.text()


def panel():
    """900 × 1100 results panel: a white card with a coloured header band and a soft inner frame."""
    svg = Svg(900, 1100)
    line = outlined(8)
    svg.rect(8, 24, 884, 1068, rx=60, fill="#000000", opacity=0.12)
    svg.rect(8, 8, 884, 1068, rx=60, fill="#FFFFFF", **line)
    head = svg.linear([(0, lighter("#FFB400", 0.25)), (1, "#FF8A3D")])
    svg.path("M12 180 L12 68 Q12 12 68 12 L832 12 Q888 12 888 68 L888 180 Z", fill=head)
    svg.rect(12, 176, 876, 8, fill=darker("#FF8A3D", 0.2))
    svg.rect(60, 34, 480, 26, rx=13, fill="#FFFFFF", opacity=0.3)
    svg.rect(48, 224, 804, 812, rx=40, fill="#FFF7EC", stroke="#F1DFC4", stroke_width=4)
    svg.rect(8, 8, 884, 1068, rx=60, fill="none", **line)
    return svg.text()


CELL_W, CELL_H = 200, 260
WINDOW = (22, 22, 156, 126)  # x, y, w, h of the thumbnail window


def _cell_outline(svg, fill):
    x, y, w, h = WINDOW
    r = 18
    outer = "M30 4 L170 4 Q196 4 196 30 L196 226 Q196 252 170 252 L30 252 Q4 252 4 226 L4 30 Q4 4 30 4 Z"
    window = (f"M{x + r} {y} L{x + w - r} {y} Q{x + w} {y} {x + w} {y + r} L{x + w} {y + h - r} "
              f"Q{x + w} {y + h} {x + w - r} {y + h} L{x + r} {y + h} Q{x} {y + h} {x} {y + h - r} "
              f"L{x} {y + r} Q{x} {y} {x + r} {y} Z")
    svg.path(outer + " " + window, fill=fill, fill_rule="evenodd", **outlined(6))


def level_cell():
    """200 × 260 unlocked frame: the thumbnail shows through the window at the top (centre 45 above
    the picture's centre); the "LV n" label goes below it (centre 45 below) and the row of small
    stars along the bottom (centre 92 below)."""
    svg = Svg(CELL_W, CELL_H)
    svg.rect(4, 12, 192, 248, rx=26, fill="#000000", opacity=0.12)
    fill = svg.linear([(0, "#FFF9EF"), (1, "#FCE9CF")])
    _cell_outline(svg, fill)
    x, y, w, h = WINDOW
    svg.rect(x, y, w, h, rx=18, fill="none", stroke="#E7C99E", stroke_width=4)
    return svg.text()


def level_cell_locked():
    """200 × 260 locked frame: greyed card, the window covered, a padlock on it."""
    svg = Svg(CELL_W, CELL_H)
    svg.rect(4, 12, 192, 248, rx=26, fill="#000000", opacity=0.12)
    fill = svg.linear([(0, "#E4E4E4"), (1, "#C9C9C9")])
    _cell_outline(svg, fill)
    x, y, w, h = WINDOW
    svg.rect(x, y, w, h, rx=18, fill="#9EA3A8", opacity=0.92, stroke="#8A9096", stroke_width=4)
    lx, ly = x + w / 2, y + h / 2 + 6
    svg.path(f"M{lx - 15} {ly - 8} L{lx - 15} {ly - 18} A15 15 0 0 1 {lx + 15} {ly - 18} L{lx + 15} {ly - 8}",
             fill="none", stroke="#5B6169", stroke_width=8, stroke_linecap="round")
    body = svg.linear([(0, "#FFD96A"), (1, "#F2B53A")])
    svg.rect(lx - 26, ly - 10, 52, 40, rx=9, fill=body, **outlined(5))
    svg.circle(lx, ly + 6, 5.5, fill=INK)
    svg.rect(lx - 2.5, ly + 8, 5, 12, rx=2.5, fill=INK)
    return svg.text()


def level_thumb():
    """156 × 126: the level thumbnail shown through a cell's window (a dog on the grass, a bee)."""
    svg = Svg(156, 126)
    sky = svg.linear([(0, "#CFEFFF"), (1, "#F4FBFF")])
    svg.rect(0, 0, 156, 126, rx=18, fill=sky)
    svg.rect(0, 96, 156, 30, fill="#8B5E3C")
    svg.rect(0, 90, 156, 12, fill="#6FBF4B")
    svg.group("translate(42 24) scale(0.5)")
    accessory, coat, muzzle = dogs.SKINS[0]
    dogs.draw_into(svg, accessory, coat, muzzle, "calm")
    svg.end()
    svg.group("translate(112 16) scale(0.8)")
    draw_bee(svg, 1)
    svg.end()
    return svg.text()


def title_badge():
    """720 × 260 home title banner: a ribbon with a paw and a bee; the title label sits on the
    middle of it (the label's box: 560 × 120 centred 10 above the picture's centre)."""
    svg = Svg(720, 260)
    line = outlined(8)
    tail = darker("#FF8A3D", 0.15)
    for side in (-1, 1):
        x0 = 360 + side * 300
        svg.polygon([(360 + side * 250, 110), (x0 + side * 50, 110), (x0 + side * 20, 160), (x0 + side * 50, 210),
                     (360 + side * 250, 210)], fill=tail, **line)
    body = svg.linear([(0, lighter("#FFB400", 0.3)), (1, "#FF8A3D")])
    svg.rect(70, 50, 580, 170, rx=50, fill=body, **line)
    svg.rect(110, 66, 330, 22, rx=11, fill="#FFFFFF", opacity=0.35)
    svg.rect(96, 76, 528, 118, rx=34, fill="none", stroke="#FFFFFF", stroke_width=4, stroke_dasharray="14 12",
             opacity=0.7)
    paw = "#FFFFFF"
    px, py = 120, 40
    svg.ellipse(px, py + 12, 22, 18, fill=paw, **outlined(5))
    for dx, dy in ((-22, -12), (-8, -24), (8, -24), (22, -12)):
        svg.ellipse(px + dx, py + dy, 7.5, 9, fill=paw, **outlined(4))
    svg.group("translate(612 10) scale(1.6)")
    draw_bee(svg, 1)
    svg.end()
    return svg.text()


def pictures():
    out = [(f"Img/ui/btn_{kind}", round_button(kind)) for kind in BUTTON_COLOURS]
    out += [
        ("Img/ui/btn_start", wide_button("#45C15C")),
        ("Img/ui/btn_claim", wide_button("#FFB400")),
        ("Img/ui/star_big_lit", star(True, 130)),
        ("Img/ui/star_big_dark", star(False, 130)),
        ("Img/ui/star_small_lit", star(True, 48)),
        ("Img/ui/star_small_dark", star(False, 48)),
        ("Img/ui/coin", coin()),
        ("Img/ui/gauge_frame", gauge_frame()),
        ("Img/ui/gauge_fill", gauge_fill()),
        ("Img/ui/meter", meter()),
        ("Img/ui/meter_needle", needle()),
        ("Img/ui/panel_results", panel()),
        ("Img/ui/level_cell", level_cell()),
        ("Img/node_guanQiaXuanZe/0", level_cell_locked()),
        ("Img/ui/level_thumb", level_thumb()),
        ("Img/ui/title_badge", title_badge()),
    ]
    return out
