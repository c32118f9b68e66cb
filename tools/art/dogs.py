"""The dog: one round pup drawn eight ways (coat colour and one accessory) with four faces.

The picture's centre is the centre of the dog's round body (radius 60 canvas units), so the body
collider lies under the drawn head whatever skin is worn.
"""

from svg import Svg, INK, OUTLINE, OUTLINE_OPACITY, crescent, darker, lighter, outlined, star_points

WIDTH, HEIGHT = 150, 150
CX, CY, R = 75, 75, 58

# Accessory, coat and muzzle colours.
SKINS = [
    ("plain", "#E3A857", "#FFF3DF"),
    ("spots", "#F7F3EC", "#FFFFFF"),
    ("scarf", "#AEB7C2", "#F3F5F8"),
    ("glasses", "#9A6440", "#F3DDC6"),
    ("cap", "#EE8A3A", "#FFF1DF"),
    ("bow", "#F6B3C6", "#FFF0F4"),
    ("bandana", "#5A5A66", "#D9D9E2"),
    ("crown", "#B9A7E8", "#F4F0FF"),
]

FACES = ["calm", "worried", "scared", "victory"]

EYE_Y = CY - 6
EYES = (CX - 22, CX + 22)
NOSE_Y = CY + 14


def draw(accessory, coat, muzzle, face):
    svg = Svg(WIDTH, HEIGHT)
    draw_into(svg, accessory, coat, muzzle, face)
    return svg.text()


def draw_into(svg, accessory, coat, muzzle, face):
    """The dog in its own 150 × 150 frame; a transformed group places it elsewhere."""
    ear = darker(coat, 0.22) if accessory != "spots" else "#3F3F46"
    line = outlined(6)
    # Floppy ears behind the head.
    for side in (-1, 1):
        svg.ellipse(CX + side * 52, CY - 12, 17, 31, fill=ear, **line,
                    transform=f"rotate({-side * 24} {CX + side * 52} {CY - 12})")
    skin = svg.linear([(0, lighter(coat, 0.18)), (0.55, coat), (1, darker(coat, 0.06))])
    svg.circle(CX, CY, R, fill=skin, **line)
    if accessory == "spots":
        spots(svg)
    svg.path(crescent(CX, CY, R - 3, 16), fill="#000000", opacity=0.10)
    svg.ellipse(CX - 20, CY - 36, 20, 10, fill="#FFFFFF", opacity=0.35, transform=f"rotate(-25 {CX - 20} {CY - 36})")
    svg.ellipse(CX, CY + 22, 31, 23, fill=muzzle)
    for side in (-1, 1):
        svg.ellipse(CX + side * 37, CY + 16, 9, 6, fill="#FF7C8F", opacity=0.35)
    FACE_DRAW[face](svg, rims=accessory == "bandana" or accessory == "spots")
    svg.ellipse(CX, NOSE_Y, 10, 7, fill=INK)
    svg.ellipse(CX - 3, NOSE_Y - 3, 3.5, 2, fill="#FFFFFF", opacity=0.6)
    if accessory in ACCESSORY_DRAW:
        ACCESSORY_DRAW[accessory](svg)


# --- faces -----------------------------------------------------------------------------------

def _eye_rims(svg, r, rims):
    if rims:
        for x in EYES:
            svg.circle(x, EYE_Y, r + 4, fill="#FFFFFF")


def _dots(svg, rx, ry, shine=True):
    for x in EYES:
        svg.ellipse(x, EYE_Y, rx, ry, fill=INK)
        if shine:
            svg.circle(x + rx * 0.35, EYE_Y - ry * 0.4, max(1.5, rx * 0.38), fill="#FFFFFF")


def _mouth(svg, d, width=3.5):
    svg.path(d, fill="none", stroke=INK, stroke_width=width, stroke_linecap="round", stroke_linejoin="round")


def calm(svg, rims):
    _eye_rims(svg, 7, rims)
    _dots(svg, 6, 8)
    _mouth(svg, f"M{CX} {NOSE_Y + 5} L{CX} {NOSE_Y + 9} M{CX - 13} {NOSE_Y + 8} "
                f"Q{CX - 6} {NOSE_Y + 16} {CX} {NOSE_Y + 9} Q{CX + 6} {NOSE_Y + 16} {CX + 13} {NOSE_Y + 8}")


def worried(svg, rims):
    _eye_rims(svg, 7, rims)
    _dots(svg, 5.5, 7)
    for side, x in zip((-1, 1), EYES):
        # Inner ends raised: the brows tilt up towards the nose.
        _mouth(svg, f"M{x + side * 10} {EYE_Y - 13} L{x - side * 8} {EYE_Y - 20}", 4)
    _mouth(svg, f"M{CX - 11} {NOSE_Y + 14} Q{CX - 5} {NOSE_Y + 11} {CX} {NOSE_Y + 14} "
                f"Q{CX + 5} {NOSE_Y + 17} {CX + 11} {NOSE_Y + 14}")


def scared(svg, rims):
    for x in EYES:
        svg.circle(x, EYE_Y, 11, fill="#FFFFFF", stroke=INK, stroke_width=2.5)
        svg.circle(x, EYE_Y + 1, 4, fill=INK)
    for side, x in zip((-1, 1), EYES):
        _mouth(svg, f"M{x + side * 11} {EYE_Y - 17} Q{x} {EYE_Y - 27} {x - side * 9} {EYE_Y - 22}", 4)
    svg.ellipse(CX, NOSE_Y + 19, 9, 11, fill=INK)
    svg.ellipse(CX, NOSE_Y + 25, 5.5, 4, fill="#FF7C8F")
    # The sweat drop, on the right of the brow.
    drop_x, drop_y = CX + 46, CY - 22
    svg.path(f"M{drop_x} {drop_y - 14} Q{drop_x + 9} {drop_y} {drop_x + 7} {drop_y + 5} "
             f"A8 8 0 0 1 {drop_x - 7} {drop_y + 5} Q{drop_x - 9} {drop_y} {drop_x} {drop_y - 14} Z",
             fill="#8FD3FF", stroke=OUTLINE, stroke_width=3, stroke_opacity=OUTLINE_OPACITY, stroke_linejoin="round")
    svg.circle(drop_x - 2, drop_y + 3, 2, fill="#FFFFFF", opacity=0.8)


def victory(svg, rims):
    _eye_rims(svg, 7, rims)
    for x in EYES:
        _mouth(svg, f"M{x - 9} {EYE_Y + 3} Q{x} {EYE_Y - 10} {x + 9} {EYE_Y + 3}", 4.5)
    svg.path(f"M{CX - 15} {NOSE_Y + 7} Q{CX} {NOSE_Y + 26} {CX + 15} {NOSE_Y + 7} Z", fill=INK,
             stroke=INK, stroke_width=3, stroke_linejoin="round")
    svg.path(f"M{CX - 7} {NOSE_Y + 13} L{CX - 7} {NOSE_Y + 25} A7 7 0 0 0 {CX + 7} {NOSE_Y + 25} "
             f"L{CX + 7} {NOSE_Y + 13} Z", fill="#FF7C8F", stroke=OUTLINE, stroke_width=2.5,
             stroke_opacity=OUTLINE_OPACITY, stroke_linejoin="round")
    svg.path(f"M{CX} {NOSE_Y + 15} L{CX} {NOSE_Y + 24}", stroke="#E2596E", stroke_width=2, stroke_linecap="round")


FACE_DRAW = {"calm": calm, "worried": worried, "scared": scared, "victory": victory}


# --- accessories -----------------------------------------------------------------------------

def spots(svg):
    """Drawn on the coat, under the face: a patch round one eye and a few spots."""
    patch = "#3F3F46"
    svg.ellipse(EYES[1] + 2, EYE_Y - 2, 17, 15, fill=patch, opacity=0.9)
    for x, y, r in ((CX - 30, CY - 36, 10), (CX + 14, CY - 44, 6), (CX - 44, CY + 8, 6), (CX + 44, CY + 22, 7)):
        svg.circle(x, y, r, fill=patch, opacity=0.9)


def scarf(svg):
    red = "#E5484D"
    line = outlined(5)
    svg.path(f"M{CX - 50} {CY + 28} Q{CX} {CY + 52} {CX + 50} {CY + 28} L{CX + 46} {CY + 44} "
             f"Q{CX} {CY + 70} {CX - 46} {CY + 44} Z", fill=red, **line)
    svg.path(f"M{CX + 22} {CY + 50} L{CX + 40} {CY + 68} L{CX + 52} {CY + 58} L{CX + 36} {CY + 42} Z",
             fill=darker(red, 0.1), **line)
    for x in (CX - 24, CX, CX + 24):
        svg.path(f"M{x - 4} {CY + 46 + (4 if x == CX else 0)} L{x + 4} {CY + 44 + (4 if x == CX else 0)}",
                 stroke="#FFFFFF", stroke_width=3, stroke_linecap="round", opacity=0.7)


def glasses(svg):
    frame = dict(fill="#BFE6FF", fill_opacity=0.35, stroke=INK, stroke_width=4)
    for x in EYES:
        svg.circle(x, EYE_Y, 15, **frame)
    svg.path(f"M{EYES[0] + 15} {EYE_Y - 2} Q{CX} {EYE_Y - 8} {EYES[1] - 15} {EYE_Y - 2}",
             fill="none", stroke=INK, stroke_width=4)
    for side, x in zip((-1, 1), EYES):
        svg.path(f"M{x + side * 15} {EYE_Y - 3} L{x + side * 28} {EYE_Y - 8}", stroke=INK, stroke_width=4,
                 stroke_linecap="round")
        svg.path(f"M{x - 8} {EYE_Y - 7} L{x - 3} {EYE_Y - 11}", stroke="#FFFFFF", stroke_width=2.5,
                 stroke_linecap="round", opacity=0.8)


def cap(svg):
    blue = "#3D8BFF"
    line = outlined(5)
    svg.path(f"M{CX - 6} {CY - 46} Q{CX + 40} {CY - 52} {CX + 62} {CY - 36} Q{CX + 44} {CY - 30} "
             f"{CX + 10} {CY - 36} Z", fill=darker(blue, 0.18), **line)
    fill = svg.linear([(0, lighter(blue, 0.25)), (1, blue)])
    svg.path(f"M{CX - 44} {CY - 36} Q{CX - 40} {CY - 70} {CX} {CY - 70} Q{CX + 40} {CY - 70} "
             f"{CX + 44} {CY - 36} Q{CX} {CY - 46} {CX - 44} {CY - 36} Z", fill=fill, **line)
    svg.circle(CX, CY - 70, 5, fill="#FFFFFF", **outlined(3))
    svg.path(f"M{CX - 26} {CY - 58} Q{CX - 18} {CY - 64} {CX - 8} {CY - 65}", fill="none", stroke="#FFFFFF",
             stroke_width=3, stroke_linecap="round", opacity=0.6)


def bow(svg):
    purple = "#8E5BD9"
    line = outlined(4.5)
    bx, by = CX + 34, CY - 46
    for side in (-1, 1):
        svg.path(f"M{bx} {by} L{bx + side * 22} {by - 13} Q{bx + side * 27} {by} {bx + side * 22} {by + 13} Z",
                 fill=purple, **line)
    svg.circle(bx, by, 6.5, fill=lighter(purple, 0.25), **line)
    svg.path(f"M{bx - 16} {by - 6} L{bx - 9} {by - 3}", stroke="#FFFFFF", stroke_width=2.5,
             stroke_linecap="round", opacity=0.6)


def bandana(svg):
    teal = "#2BB3A3"
    line = outlined(5)
    svg.path(f"M{CX - 52} {CY - 22} Q{CX - 50} {CY - 62} {CX} {CY - 63} Q{CX + 50} {CY - 62} "
             f"{CX + 52} {CY - 22} Q{CX} {CY - 40} {CX - 52} {CY - 22} Z", fill=teal, **line)
    for x, y in ((CX - 28, CY - 42), (CX, CY - 52), (CX + 28, CY - 42), (CX - 12, CY - 38), (CX + 14, CY - 38)):
        svg.circle(x, y, 3.5, fill="#FFFFFF", opacity=0.9)
    # The knot and its two tails on the left.
    svg.path(f"M{CX - 50} {CY - 28} L{CX - 70} {CY - 40} L{CX - 66} {CY - 22} Z", fill=darker(teal, 0.12), **line)
    svg.path(f"M{CX - 50} {CY - 26} L{CX - 68} {CY - 8} L{CX - 52} {CY - 10} Z", fill=darker(teal, 0.12), **line)
    svg.circle(CX - 50, CY - 27, 6, fill=teal, **line)


def crown(svg):
    gold = "#FFC83D"
    line = outlined(4.5)
    top = CY - 66
    points = [(CX - 28, CY - 46), (CX - 32, top + 2), (CX - 15, top + 14), (CX, top - 2),
              (CX + 15, top + 14), (CX + 32, top + 2), (CX + 28, CY - 46)]
    fill = svg.linear([(0, lighter(gold, 0.35)), (1, darker(gold, 0.08))])
    svg.polygon(points, fill=fill, **line)
    for x, y, colour in ((CX - 32, top + 2, "#E5484D"), (CX, top - 2, "#3D8BFF"), (CX + 32, top + 2, "#E5484D")):
        svg.circle(x, y, 4.5, fill=colour, **outlined(2.5))
    svg.polygon(star_points(CX, CY - 55, 6, 2.8), fill="#FFFFFF", opacity=0.85)


# Worn over the face; "plain" wears nothing and "spots" is part of the coat.
ACCESSORY_DRAW = {"scarf": scarf, "glasses": glasses, "cap": cap, "bow": bow,
                  "bandana": bandana, "crown": crown}


def pictures():
    """(resource path, svg text) of every face of every skin."""
    out = []
    for number, (accessory, coat, muzzle) in enumerate(SKINS, start=1):
        for index, face in enumerate(FACES, start=1):
            out.append((f"Img/renWu/ndog_{number}_{index}", draw(accessory, coat, muzzle, face)))
    return out
