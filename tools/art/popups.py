"""Popup pictures: the hint overlay's card and the new-version card. Same build as the results
panel (white card, 8-unit outline, a coloured header band lit from the top left, a soft inner
frame), each with its own badge so the two read apart at a glance. Text is never baked in."""

from svg import Svg, INK, darker, lighter, outlined

HINT = "#F7B500"      # the hint button's colour
UPGRADE = "#45C15C"   # the start button's green


def _card(width, height, header, head_colour):
    svg = Svg(width, height)
    line = outlined(8)
    w, h = width - 16, height - 32
    svg.rect(8, 24, w, h, rx=60, fill="#000000", opacity=0.12)
    svg.rect(8, 8, w, h, rx=60, fill="#FFFFFF", **line)
    head = svg.linear([(0, lighter(head_colour, 0.3)), (1, darker(head_colour, 0.05))])
    svg.path(f"M12 {header} L12 68 Q12 12 68 12 L{width - 68} 12 Q{width - 12} 12 {width - 12} 68 "
             f"L{width - 12} {header} Z", fill=head)
    svg.rect(12, header - 4, width - 24, 8, fill=darker(head_colour, 0.2))
    svg.rect(60, 34, width * 0.45, 24, rx=12, fill="#FFFFFF", opacity=0.3)
    return svg, line, w, h


def hint_panel():
    """860 × 960: a yellow header band (the title sits on it, centre 90 below the top) over a
    cream frame for the hint text; a light bulb rises out of the frame's top edge."""
    svg, line, w, h = _card(860, 960, 180, HINT)
    svg.rect(48, 224, w - 80, h - 300, rx=40, fill="#FFF9E6", stroke="#F3E2B0", stroke_width=4)
    cx, cy = 430, 318
    glow = svg.radial([(0, "#FFF3B0"), (1, "#FFF3B0")])
    svg.circle(cx, cy, 92, fill=glow, opacity=0.55)
    bulb = svg.linear([(0, "#FFE77A"), (1, "#F7B500")])
    svg.path(f"M{cx - 34} {cy + 26} Q{cx - 62} {cy - 2} {cx - 62} {cy - 34} A62 62 0 0 1 {cx + 62} {cy - 34} "
             f"Q{cx + 62} {cy - 2} {cx + 34} {cy + 26} Z", fill=bulb, **outlined(6))
    svg.rect(cx - 32, cy + 24, 64, 34, rx=10, fill="#9AA5B1", **outlined(6))
    svg.path(f"M{cx - 30} {cy + 40} L{cx + 30} {cy + 40}", stroke=INK, stroke_width=4)
    svg.path(f"M{cx - 18} {cy - 20} Q{cx} {cy - 2} {cx + 18} {cy - 20}", fill="none", stroke="#FFFFFF",
             stroke_width=6, stroke_linecap="round", opacity=0.8)
    svg.ellipse(cx - 26, cy - 58, 14, 8, fill="#FFFFFF", opacity=0.6, transform=f"rotate(-30 {cx - 26} {cy - 58})")
    for dx, dy in ((-96, -40), (96, -40), (-78, -96), (78, -96), (0, -124)):
        svg.path(f"M{cx + dx * 0.8} {cy + dy * 0.8} L{cx + dx} {cy + dy}", stroke=HINT, stroke_width=8,
                 stroke_linecap="round")
    svg.rect(8, 8, w, h, rx=60, fill="none", **line)
    return svg.text()


def version_panel():
    """860 × 1200: a green header band (the title, centre 90 below the top), a frame for the
    change list, and a badge with a down arrow into a tray on the header's left."""
    svg, line, w, h = _card(860, 1200, 180, UPGRADE)
    svg.rect(48, 300, w - 80, 520, rx=40, fill="#F1FAF0", stroke="#CFE9CB", stroke_width=4)
    cx, cy = 96, 96
    svg.circle(cx, cy + 5, 58, fill=darker(UPGRADE, 0.3), **outlined(6))
    disc = svg.linear([(0, "#FFFFFF"), (1, "#E6F6E4")])
    svg.circle(cx, cy, 58, fill=disc, **outlined(6))
    arrow = darker(UPGRADE, 0.1)
    svg.path(f"M{cx - 10} {cy - 34} L{cx + 10} {cy - 34} L{cx + 10} {cy} L{cx + 26} {cy} L{cx} {cy + 26} "
             f"L{cx - 26} {cy} L{cx - 10} {cy} Z", fill=arrow, **outlined(4))
    svg.path(f"M{cx - 32} {cy + 22} L{cx - 32} {cy + 36} L{cx + 32} {cy + 36} L{cx + 32} {cy + 22}",
             fill="none", stroke=INK, stroke_width=6, stroke_linecap="round", stroke_linejoin="round")
    svg.rect(8, 8, w, h, rx=60, fill="none", **line)
    return svg.text()


def pictures():
    return [
        ("Img/ui/panel_hint", hint_panel()),
        ("Img/ui/panel_version", version_panel()),
    ]
