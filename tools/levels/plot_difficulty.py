#!/usr/bin/env python3
"""Draws the difficulty curve from the output of `buzzpaw --level-difficulty`:

    build/buzzpaw --level-difficulty > /tmp/difficulty.txt
    python3 tools/levels/plot_difficulty.py /tmp/difficulty.txt docs/difficulty.png

One dot per level (its family figure), the bands the curve keeps to (at least 60 % on levels 1-5,
at most 25 % from level 40 on, the straight fall between), every tenth level marked. Writes an SVG
beside the PNG and turns it into the PNG with rsvg-convert (scripts/setup.sh installs it).
"""
import re
import subprocess
import sys

W, H = 1000, 460
LEFT, RIGHT, TOP, BOTTOM = 60, 20, 30, 50


def read(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"^(\d+)\s+(\S+)\s+(\d+)/(\d+)\s+(\d+) %", line)
            if m and int(m.group(1)) > 0:
                rows.append((int(m.group(1)), m.group(2), int(m.group(5))))
    return sorted(rows)


def svg(rows, last):
    def x(n):
        return LEFT + (n - 1) * (W - LEFT - RIGHT) / max(1, last - 1)

    def y(share):
        return TOP + (100 - share) * (H - TOP - BOTTOM) / 100

    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" font-family="sans-serif" font-size="12">',
           f'<rect width="{W}" height="{H}" fill="white"/>']
    for share in range(0, 101, 20):
        out.append(f'<line x1="{LEFT}" y1="{y(share)}" x2="{W - RIGHT}" y2="{y(share)}" stroke="#ddd"/>')
        out.append(f'<text x="{LEFT - 8}" y="{y(share) + 4}" text-anchor="end">{share} %</text>')
    for n in range(10, last + 1, 10):
        out.append(f'<line x1="{x(n)}" y1="{TOP}" x2="{x(n)}" y2="{H - BOTTOM}" stroke="#eee"/>')
        out.append(f'<text x="{x(n)}" y="{H - BOTTOM + 18}" text-anchor="middle">{n}</text>')
    out.append(f'<text x="{x(1)}" y="{H - BOTTOM + 18}" text-anchor="middle">1</text>')
    # The bands: at least 60 % up to level 5, the fall to 25 % at 40, at most 25 % after.
    band = [(1, 60), (5, 60), (40, 25), (last, 25)]
    out.append('<polyline fill="none" stroke="#e8a33d" stroke-dasharray="6 4" stroke-width="2" points="' +
               " ".join(f"{x(n)},{y(s)}" for n, s in band if n <= last) + '"/>')
    out.append('<polyline fill="none" stroke="#4a7fd6" stroke-width="1.5" points="' +
               " ".join(f"{x(n)},{y(s)}" for n, _, s in rows) + '"/>')
    for n, _, s in rows:
        colour = "#d64a4a" if n % 10 == 0 else "#4a7fd6"
        out.append(f'<circle cx="{x(n)}" cy="{y(s)}" r="4" fill="{colour}"/>')
    out.append(f'<text x="{W / 2}" y="{H - 12}" text-anchor="middle">level number (red: every tenth level, a peak)</text>')
    out.append(f'<text x="{LEFT}" y="{TOP - 10}">share of the family of player-like strokes that wins; '
               'dashed: the bands of the curve</text>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    rows = read(sys.argv[1])
    if not rows:
        sys.exit("plot_difficulty: no level rows in " + sys.argv[1])
    png = sys.argv[2]
    svg_path = re.sub(r"\.png$", "", png) + ".svg"
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write(svg(rows, max(46, rows[-1][0])))
    subprocess.run(["rsvg-convert", "-o", png, svg_path], check=True)
    print(f"plot_difficulty: {len(rows)} levels, {svg_path} and {png}")


if __name__ == "__main__":
    main()
