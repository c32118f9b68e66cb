"""Menu pictures: the settings switches and their row icons, the panels of settings and the
skin-obtained popup, the skin shop's cells, lock, check mark and unlock button, the glow behind a
new skin, the coin chip of the home screen, the finger of the first level's hint and the scratch
card. Text is never baked in: labels draw it on top."""

import math

from svg import Svg, INK, darker, fmt, lighter, outlined, star_points

WHITE = "#FFFFFF"
GREEN = "#45C15C"
COIN = "#FFB400"
PINK = "#EE6FAE"
TEAL = "#20B59D"

SWITCH_W, SWITCH_H = 200, 104


def _track(svg, colour):
    """The switch's pill with its pressed depth below it."""
    line = outlined(6)
    svg.rect(6, 14, SWITCH_W - 12, SWITCH_H - 20, rx=(SWITCH_H - 20) / 2, fill=darker(colour, 0.3), **line)
    body = svg.linear([(0, darker(colour, 0.12)), (0.45, colour), (1, lighter(colour, 0.15))])
    svg.rect(6, 6, SWITCH_W - 12, SWITCH_H - 20, rx=(SWITCH_H - 20) / 2, fill=body, **line)


def _knob(svg, cx, fill=WHITE):
    cy = (SWITCH_H - 14) / 2 + 1
    svg.circle(cx, cy + 4, 36, fill="#000000", opacity=0.15)
    face = svg.linear([(0, WHITE), (1, "#E6E9EE")]) if fill == WHITE else fill
    svg.circle(cx, cy, 36, fill=face, **outlined(5))
    return cy


def switch(on):
    """200 × 104 toggle: on is green with the knob right and a tick; off is grey with the knob left
    and a cross, so the state reads without colour too."""
    svg = Svg(SWITCH_W, SWITCH_H)
    _track(svg, GREEN if on else "#AEB5BF")
    mark = dict(fill="none", stroke=WHITE, stroke_width=10, stroke_linecap="round", stroke_linejoin="round")
    if on:
        svg.path("M40 46 L56 62 L82 32", **mark)
        _knob(svg, SWITCH_W - 52)
    else:
        svg.path("M126 32 L154 60 M154 32 L126 60", **mark)
        _knob(svg, 52)
    return svg.text()


def day_night(night):
    """200 × 104: day is a sky track with the sun knob left and a cloud; night is a dark track with
    the moon knob right and stars."""
    svg = Svg(SWITCH_W, SWITCH_H)
    _track(svg, "#2E3A66" if night else "#5FC3F5")
    if night:
        for x, y, r in ((44, 34, 7), (74, 58, 5), (98, 30, 4)):
            svg.polygon(star_points(x, y, r * 1.6, r * 0.7), fill="#FFE9A8")
        cy = _knob(svg, SWITCH_W - 52, fill="#FFE9A8")
        svg.circle(SWITCH_W - 38, cy - 10, 26, fill="#2E3A66")
        svg.circle(SWITCH_W - 62, cy + 10, 5, fill="#E8CF7E")
    else:
        svg.ellipse(138, 50, 30, 14, fill=WHITE, opacity=0.9)
        svg.ellipse(124, 40, 16, 13, fill=WHITE, opacity=0.9)
        svg.ellipse(148, 38, 13, 11, fill=WHITE, opacity=0.9)
        cy = 45
        for i in range(8):
            a = math.radians(i * 45)
            svg.path(f"M{fmt(52 + 30 * math.cos(a))} {fmt(cy + 30 * math.sin(a))} "
                     f"L{fmt(52 + 42 * math.cos(a))} {fmt(cy + 42 * math.sin(a))}",
                     stroke="#FFD23F", stroke_width=6, stroke_linecap="round")
        sun = svg.linear([(0, "#FFE37A"), (1, "#FFB400")])
        svg.circle(52, cy, 28, fill=sun, **outlined(5))
    return svg.text()


ICON = 100


def _badge(svg, colour):
    line = outlined(5)
    svg.circle(50, 53, 44, fill=darker(colour, 0.3), **line)
    svg.circle(50, 49, 44, fill=svg.linear([(0, lighter(colour, 0.3)), (1, colour)]), **line)


def icon(kind):
    """100 × 100 round badges naming the settings rows: music, sound, vibration, day/night."""
    colours = {"music": PINK, "sound": "#FF8A3D", "vibrate": "#8E6CF0", "riYe": "#3D8BFF"}
    svg = Svg(ICON, ICON)
    _badge(svg, colours[kind])
    ink = dict(fill=WHITE, stroke=WHITE, stroke_width=3, stroke_linejoin="round")
    wave = dict(fill="none", stroke=WHITE, stroke_width=6, stroke_linecap="round")
    if kind == "music":
        svg.path("M40 66 L40 28 L70 22 L70 60", fill="none", stroke=WHITE, stroke_width=7, stroke_linejoin="round")
        svg.ellipse(33, 67, 10, 8, **ink)
        svg.ellipse(63, 61, 10, 8, **ink)
    elif kind == "sound":
        svg.polygon([(24, 40), (36, 40), (52, 26), (52, 72), (36, 58), (24, 58)], **ink)
        svg.path("M62 38 Q70 49 62 60", **wave)
        svg.path("M70 30 Q84 49 70 68", **wave)
    elif kind == "vibrate":
        svg.rect(36, 22, 28, 54, rx=6, **ink)
        svg.rect(41, 30, 18, 34, rx=2, fill=colours[kind])
        for side in (-1, 1):
            x = 50 + side * 24
            svg.path(f"M{x} 36 L{x + side * 5} 42 L{x} 48 L{x + side * 5} 54 L{x} 60", **wave)
    else:
        svg.path("M50 24 A25 25 0 0 0 50 74 Z", **ink)
        svg.path("M50 24 A25 25 0 0 1 50 74", fill="none", stroke=WHITE, stroke_width=6)
        svg.circle(60, 42, 4, fill=WHITE)
        svg.circle(64, 58, 3, fill=WHITE)
    return svg.text()


def card(width, height, header, header_h=150):
    """A white card with a coloured header band (for the title label) and a cream inner area."""
    svg = Svg(width, height)
    line = outlined(8)
    r = 56
    svg.rect(8, 24, width - 16, height - 32, rx=r, fill="#000000", opacity=0.12)
    svg.rect(8, 8, width - 16, height - 32, rx=r, fill=WHITE, **line)
    head = svg.linear([(0, lighter(header, 0.25)), (1, header)])
    svg.path(f"M12 {header_h} L12 {r + 8} Q12 12 {r + 8} 12 L{width - r - 8} 12 Q{width - 12} 12 {width - 12} {r + 8} "
             f"L{width - 12} {header_h} Z", fill=head)
    svg.rect(12, header_h - 4, width - 24, 8, fill=darker(header, 0.2))
    svg.rect(56, 32, width * 0.45, 24, rx=12, fill=WHITE, opacity=0.3)
    svg.rect(44, header_h + 40, width - 88, height - header_h - 112, rx=36, fill="#FFF7EC", stroke="#F1DFC4",
             stroke_width=4)
    svg.rect(8, 8, width - 16, height - 32, rx=r, fill="none", **line)
    return svg.text()


CELL_W, CELL_H = 220, 240


def shop_cell(state):
    """220 × 240 skin cell backgrounds: 0 locked (grey), 1 owned (cream), 2 worn (gold, thicker
    rim). The skin picture (150 × 150) goes 10 above the centre."""
    svg = Svg(CELL_W, CELL_H)
    fills = {0: ("#E4E4E4", "#C3C6CA"), 1: ("#FFF9EF", "#FCE3C2"), 2: ("#FFF1B8", "#FFC93D")}
    top, bottom = fills[state]
    svg.rect(4, 14, CELL_W - 8, CELL_H - 18, rx=30, fill="#000000", opacity=0.12)
    svg.rect(4, 4, CELL_W - 8, CELL_H - 18, rx=30, fill=svg.linear([(0, top), (1, bottom)]),
             **outlined(10 if state == 2 else 6, "#C27A00" if state == 2 else "#3A3A3A"))
    svg.ellipse(CELL_W / 2, CELL_H - 48, 64, 12, fill="#000000", opacity=0.12 if state else 0.08)
    svg.rect(26, 16, 90, 14, rx=7, fill=WHITE, opacity=0.45)
    return svg.text()


def padlock():
    """80 × 92 padlock laid over a locked skin."""
    svg = Svg(80, 92)
    svg.path("M20 44 L20 30 A20 20 0 0 1 60 30 L60 44", fill="none", stroke="#5B6169", stroke_width=11,
             stroke_linecap="round")
    body = svg.linear([(0, "#FFD96A"), (1, "#F2B53A")])
    svg.rect(6, 40, 68, 48, rx=12, fill=body, **outlined(6))
    svg.circle(40, 58, 7, fill=INK)
    svg.rect(36.5, 60, 7, 16, rx=3.5, fill=INK)
    return svg.text()


def tick_badge():
    """64 × 64 green check mark on the worn skin's cell."""
    svg = Svg(64, 64)
    svg.circle(32, 34, 26, fill=darker(GREEN, 0.3), **outlined(5))
    svg.circle(32, 31, 26, fill=svg.linear([(0, lighter(GREEN, 0.3)), (1, GREEN)]), **outlined(5))
    svg.path("M19 31 L28 40 L45 22", fill="none", stroke=WHITE, stroke_width=8, stroke_linecap="round",
             stroke_linejoin="round")
    return svg.text()


def pill(colour, tick=False):
    """460 × 150 wide button: the unlock button (the price label and coin go on it) and, grey with
    a tick, its face once every skin is owned."""
    svg = Svg(460, 150)
    line = outlined(7)
    svg.rect(6, 18, 448, 124, rx=60, fill=darker(colour, 0.3), **line)
    svg.rect(6, 8, 448, 124, rx=60, fill=svg.linear([(0, lighter(colour, 0.3)), (0.6, colour),
                                                         (1, darker(colour, 0.08))]), **line)
    svg.rect(48, 20, 250, 20, rx=10, fill=WHITE, opacity=0.35)
    if tick:
        svg.path("M180 72 L215 104 L282 40", fill="none", stroke=WHITE, stroke_width=18, stroke_linecap="round",
                 stroke_linejoin="round")
    return svg.text()


def glow():
    """520 × 520 soft gold rays behind a new skin (its alpha pulses)."""
    svg = Svg(520, 520)
    c = 260
    halo = svg.radial([(0, "#FFF6C2", 1), (0.45, "#FFE07A", 0.75), (1, "#FFD23F", 0)])
    svg.circle(c, c, 258, fill=halo)
    rays = 12
    for i in range(rays):
        a0 = math.radians(i * 360 / rays - 7)
        a1 = math.radians(i * 360 / rays + 7)
        svg.polygon([(c, c), (c + 250 * math.cos(a0), c + 250 * math.sin(a0)),
                     (c + 250 * math.cos(a1), c + 250 * math.sin(a1))], fill="#FFFFFF", opacity=0.35)
    svg.circle(c, c, 120, fill="#FFFBE6", opacity=0.6)
    return svg.text()


def coin_chip():
    """300 × 96 white pill behind the coin total, readable on the day and the night background."""
    svg = Svg(300, 96)
    svg.rect(6, 14, 288, 76, rx=38, fill="#000000", opacity=0.14)
    svg.rect(6, 6, 288, 76, rx=38, fill=WHITE, **outlined(6))
    return svg.text()


def finger():
    """120 × 150 pointing hand of the first level's hint; the fingertip is 30 right of the
    picture's left edge and 8 below its top (where the touch is shown)."""
    svg = Svg(120, 150)
    line = outlined(6)
    skin = svg.linear([(0, "#FFFFFF"), (1, "#EDE3D6")])
    svg.path("M30 10 Q44 10 44 24 L44 70 L52 66 Q64 62 68 74 L76 70 Q88 66 92 80 L98 78 Q112 76 112 92 "
             "L112 116 Q112 144 84 144 L56 144 Q34 144 26 124 L12 92 Q8 80 20 78 Q28 78 32 88 L16 24 Q16 10 30 10 Z",
             fill=skin, **line)
    svg.path("M52 66 L56 92 M76 70 L78 94 M98 78 L98 98", fill="none", stroke="#C9BBA8", stroke_width=4,
             stroke_linecap="round")
    svg.ellipse(24, 22, 6, 9, fill=WHITE, opacity=0.8)
    return svg.text()


def scratch_cover():
    """512 × 512 silver scratch card (fully opaque, so it can be scratched all the way)."""
    svg = Svg(512, 512)
    svg.rect(0, 0, 512, 512, fill=svg.linear([(0, "#D9DDE3"), (1, "#A9B0BA")]))
    for i in range(-512, 512, 48):
        svg.path(f"M{i} 512 L{i + 512} 0", stroke="#FFFFFF", stroke_width=14, opacity=0.25)
    svg.polygon(star_points(256, 256, 120, 52), fill="#8C939E", opacity=0.6)
    return svg.text()


SETTINGS_FOLDER = "Img/node_ui/20220406/node_zhuYe"
SHOP_FOLDER = "Img/node_piFuShangDian"


def pictures():
    return [
        (f"{SETTINGS_FOLDER}/0", switch(False)),
        (f"{SETTINGS_FOLDER}/1", switch(True)),
        (f"{SETTINGS_FOLDER}/btn_baiTian", day_night(False)),
        (f"{SETTINGS_FOLDER}/btn_heiYe", day_night(True)),
        (f"{SETTINGS_FOLDER}/icon_music", icon("music")),
        (f"{SETTINGS_FOLDER}/icon_sound", icon("sound")),
        (f"{SETTINGS_FOLDER}/icon_vibrate", icon("vibrate")),
        (f"{SETTINGS_FOLDER}/icon_riYe", icon("riYe")),
        ("Img/ui/panel_settings", card(820, 900, TEAL)),
        ("Img/ui/panel_popup", card(800, 980, PINK)),
        (f"{SHOP_FOLDER}/0", shop_cell(0)),
        (f"{SHOP_FOLDER}/1", shop_cell(1)),
        (f"{SHOP_FOLDER}/2", shop_cell(2)),
        (f"{SHOP_FOLDER}/suo", padlock()),
        (f"{SHOP_FOLDER}/gou", tick_badge()),
        (f"{SHOP_FOLDER}/btn_suiJiJieSuo", pill(PINK)),
        (f"{SHOP_FOLDER}/yiQuanBuJieSuo", pill("#AEB5BF", tick=True)),
        ("Img/node_huoDePiFu/guang", glow()),
        ("Img/ui/coin_chip", coin_chip()),
        ("Img/ui/finger", finger()),
        ("Img/ui/scratch_cover", scratch_cover()),
    ]
