"""Hazards and movers: the chasing bee (a red hunter with a frown and a sting, two wing beats,
facing +x), the shuttle's platform, the follower, the fist and the connector bar."""

from svg import Svg, INK, darker, lighter, outlined

HUNTER_RED = "#E5484D"
METAL = "#8E99A4"
FOLLOWER_TEAL = "#3FBFAF"
FIST_RED = "#D9383E"
BAR_WOOD = "#C98A4B"


def chasing_bee(frame):
    """50 × 46, seen from above with its head on the right like the bouncing bee, but red with
    black bands, a long sting, angled brows and narrow wings: it reads as the one that hunts."""
    svg = Svg(50, 46)
    svg.path("M9 20.5 L0 23 L9 25.5 Z", fill=INK, **outlined(2))
    body = svg.linear([(0, lighter(HUNTER_RED, 0.35)), (0.5, HUNTER_RED), (1, darker(HUNTER_RED, 0.2))])
    svg.ellipse(22, 23, 14, 9, fill=body, **outlined(3))
    for x in (13, 20, 27):
        svg.path(f"M{x} 15 Q{x + 1.8} 23 {x} 31 L{x + 3.5} 31.3 Q{x + 5.3} 23 {x + 3.5} 14.7 Z", fill=INK)
    svg.ellipse(22, 23, 14, 9, fill="none", **outlined(3))
    svg.circle(39, 23, 7.5, fill=darker(HUNTER_RED, 0.1), **outlined(3))
    for side in (-1, 1):
        svg.circle(41.5, 23 + side * 3.3, 2.2, fill="#FFFFFF")
        svg.circle(42.3, 23 + side * 3.1, 1.2, fill=INK)
        # Brows slanting down towards the nose: a frown from above.
        svg.path(f"M38.5 {23 + side * 6.2} L44.5 {23 + side * 2.2}", stroke=INK, stroke_width=2,
                 stroke_linecap="round")
    sweep = 25 if frame == 1 else 55
    wing = dict(fill="#E8F4FF", fill_opacity=0.8, **outlined(2.5))
    for side in (-1, 1):
        svg.ellipse(22, 23 + side * 11, 4, 9, transform=f"rotate({side * sweep} 22 23)", **wing)
    return svg.text()


def shuttle_platform():
    """240 × 40: a steel girder with yellow-and-dark hazard ends and rivets, so a moving
    platform never passes for the still brown ones."""
    svg = Svg(240, 40)
    steel = svg.linear([(0, lighter(METAL, 0.45)), (0.5, METAL), (1, darker(METAL, 0.3))])
    svg.rect(3, 3, 234, 34, rx=10, fill=steel, **outlined(6))
    for x0 in (8, 198):
        for k in range(3):
            x = x0 + k * 12
            svg.polygon([(x, 6), (x + 6, 6), (x + 12, 34), (x + 6, 34)], fill="#FFC83D" if k % 2 == 0 else INK,
                        opacity=0.9)
    for x in range(56, 190, 26):
        svg.circle(x, 20, 3.5, fill=darker(METAL, 0.35))
        svg.circle(x - 1, 19, 1.3, fill="#FFFFFF", opacity=0.6)
    svg.rect(14, 8, 212, 3, rx=1.5, fill="#FFFFFF", opacity=0.35)
    svg.rect(3, 3, 234, 34, rx=10, fill="none", **outlined(6))
    return svg.text()


def follower():
    """100 × 100: a round teal helper on two wheels with a finger-shaped antenna, the thing that
    goes where the finger is held."""
    svg = Svg(100, 100)
    for x in (30, 70):
        svg.circle(x, 82, 12, fill=INK, **outlined(4))
        svg.circle(x, 82, 4.5, fill=METAL)
    shell = svg.linear([(0, lighter(FOLLOWER_TEAL, 0.4)), (0.55, FOLLOWER_TEAL), (1, darker(FOLLOWER_TEAL, 0.25))])
    svg.path("M50 22 L50 8", stroke=INK, stroke_width=4, stroke_linecap="round")
    svg.circle(50, 8, 6, fill="#FFC83D", **outlined(3))
    svg.circle(50, 50, 34, fill=shell, **outlined(6))
    svg.ellipse(38, 34, 11, 6, fill="#FFFFFF", opacity=0.4, transform="rotate(-30 38 34)")
    for x in (38, 62):
        svg.circle(x, 50, 8, fill="#FFFFFF", **outlined(3))
        svg.circle(x + 1.5, 51, 4, fill=INK)
    svg.path("M40 64 Q50 72 60 64", fill="none", stroke=INK, stroke_width=3.5, stroke_linecap="round")
    return svg.text()


def fist():
    """120 × 100: a red boxing glove punching to the right, the cuff on the left."""
    svg = Svg(120, 100)
    glove = svg.linear([(0, lighter(FIST_RED, 0.35)), (0.5, FIST_RED), (1, darker(FIST_RED, 0.25))])
    svg.rect(4, 30, 30, 44, rx=8, fill="#F6F6F6", **outlined(6))
    svg.path("M10 40 L28 40 M10 52 L28 52 M10 64 L28 64", stroke="#C9C9C9", stroke_width=3,
             stroke_linecap="round")
    svg.path("M30 26 C30 10 60 6 84 10 C108 14 116 34 116 52 C116 74 102 92 78 92 C56 92 30 86 30 70 Z",
             fill=glove, **outlined(6))
    svg.path("M44 58 C44 44 62 40 76 44", fill="none", stroke=darker(FIST_RED, 0.35), stroke_width=4,
             stroke_linecap="round")
    svg.ellipse(72, 24, 18, 7, fill="#FFFFFF", opacity=0.4, transform="rotate(-8 72 24)")
    return svg.text()


def connector_bar():
    """20 × 100: a wooden slat drawn upright, its pivot at the bottom edge, stretched between the
    connector's two points."""
    svg = Svg(20, 100)
    wood = svg.linear([(0, lighter(BAR_WOOD, 0.3)), (1, darker(BAR_WOOD, 0.25))], x2="100%", y2="0%")
    svg.rect(2, 2, 16, 96, rx=6, fill=wood, **outlined(4))
    svg.path("M7 12 L7 88", stroke="#FFFFFF", stroke_width=2, stroke_linecap="round", opacity=0.4)
    svg.path("M13 20 Q11 50 13 80", fill="none", stroke=darker(BAR_WOOD, 0.4), stroke_width=1.5, opacity=0.6)
    return svg.text()


def pictures():
    out = [(f"Img/actors/chasing_bee_{k}", chasing_bee(k)) for k in (1, 2)]
    out.append(("Img/actors/shuttle", shuttle_platform()))
    out.append(("Img/actors/follower", follower()))
    out.append(("Img/actors/fist", fist()))
    out.append(("Img/actors/connector", connector_bar()))
    return out
