#!/usr/bin/env python3
"""Draws the eight tree kinds of the focus timer in five growth stages each, the ring that
drains around them, as SVG files in resources/pictures/trees/.

Every tree stands on the point (200, 352) of a 400 x 400 picture. Stage 0 is a sprout; stages 1
to 4 are the tree at 0.44, 0.62, 0.78 and 0.92 of its full size, with a sparser crown and a thinner
trunk while it is young. Gradients are in user space, lit from the upper left, so every part of a
crown shares one light. The output is deterministic: run it again and nothing changes.

Usage: trees.py OUTPUT_DIR
"""
import math
import os
import random
import sys

BASE_X, BASE_Y = 200.0, 352.0
GROWTH = [None, 0.44, 0.62, 0.78, 0.92]
SPROUT = 1.5  # the sprout, drawn at half again its size


def f(v):
    return f"{v:.1f}".rstrip("0").rstrip(".")


class Svg:
    def __init__(self, k):
        self.k = k  # growth: scale about the base point
        self.defs = []
        self.body = []
        self.n = 0

    # Coordinates of the grown tree, scaled about the base for the stage.
    def x(self, v):
        return BASE_X + (v - BASE_X) * self.k

    def y(self, v):
        return BASE_Y + (v - BASE_Y) * self.k

    def s(self, v):
        return v * self.k

    def gid(self):
        self.n += 1
        return f"g{self.n}"

    def linear(self, x1, y1, x2, y2, stops):
        i = self.gid()
        st = "".join(
            f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{a}"' if a < 1 else "") + "/>"
            for o, c, a in stops)
        self.defs.append(
            f'<linearGradient id="{i}" gradientUnits="userSpaceOnUse" x1="{f(self.x(x1))}" y1="{f(self.y(y1))}" '
            f'x2="{f(self.x(x2))}" y2="{f(self.y(y2))}">{st}</linearGradient>')
        return f"url(#{i})"

    def radial(self, cx, cy, r, stops, raw=False):
        i = self.gid()
        st = "".join(
            f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{a}"' if a < 1 else "") + "/>"
            for o, c, a in stops)
        if not raw:
            cx, cy, r = self.x(cx), self.y(cy), self.s(r)
        self.defs.append(
            f'<radialGradient id="{i}" gradientUnits="userSpaceOnUse" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}">{st}</radialGradient>')
        return f"url(#{i})"

    def circle(self, cx, cy, r, fill, opacity=1.0):
        op = f' opacity="{f(opacity)}"' if opacity < 1 else ""
        self.body.append(f'<circle cx="{f(self.x(cx))}" cy="{f(self.y(cy))}" r="{f(self.s(r))}" fill="{fill}"{op}/>')

    def ellipse(self, cx, cy, rx, ry, fill, opacity=1.0, rot=0.0):
        op = f' opacity="{f(opacity)}"' if opacity < 1 else ""
        tr = ""
        if rot:
            tr = f' transform="rotate({f(rot)} {f(self.x(cx))} {f(self.y(cy))})"'
        self.body.append(f'<ellipse cx="{f(self.x(cx))}" cy="{f(self.y(cy))}" rx="{f(self.s(rx))}" '
                         f'ry="{f(self.s(ry))}" fill="{fill}"{op}{tr}/>')

    def path(self, d, fill="none", stroke=None, width=0.0, opacity=1.0, cap="round"):
        """d: a list of commands and points in grown-tree coordinates, e.g. ["M", (x, y), "Q", (x, y), (x, y)]."""
        out = []
        for item in d:
            if isinstance(item, str):
                out.append(item)
            else:
                out.append(f"{f(self.x(item[0]))} {f(self.y(item[1]))}")
        attrs = f'd="{" ".join(out)}" fill="{fill}"'
        if stroke:
            attrs += f' stroke="{stroke}" stroke-width="{f(self.s(width))}" stroke-linecap="{cap}" stroke-linejoin="round"'
        if opacity < 1:
            attrs += f' opacity="{f(opacity)}"'
        self.body.append(f"<path {attrs}/>")

    def text(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 400 400" width="400" height="400">\n'
                "<defs>\n" + "\n".join(self.defs) + "\n</defs>\n" + "\n".join(self.body) + "\n</svg>\n")


def ground(svg, width):
    # A soft mound of earth the tree stands on, fading at its edges; not scaled with the tree.
    g = svg.radial(BASE_X, BASE_Y + 6, width, [(0, "#2a2f2a", 0.9), (0.7, "#1b1f1c", 0.55), (1, "#111412", 0)], raw=True)
    svg.body.append(f'<ellipse cx="{f(BASE_X)}" cy="{f(BASE_Y + 6)}" rx="{f(width)}" ry="{f(width * 0.14)}" fill="{g}"/>')


def trunk(svg, top, w0, w1, bend, light, dark):
    """A tapered trunk from the base up to (200 + bend, top)."""
    g = svg.linear(BASE_X - w0, 0, BASE_X + w0, 0, [(0, light, 1), (0.55, dark, 1), (1, dark, 1)])
    tx = BASE_X + bend
    mid = (BASE_Y + top) / 2
    svg.path(["M", (BASE_X - w0, BASE_Y),
              "C", (BASE_X - w0 * 0.7, mid), (tx - w1 - bend * 0.2, mid), (tx - w1, top),
              "L", (tx + w1, top),
              "C", (tx + w1 + bend * 0.2, mid), (BASE_X + w0 * 0.7, mid), (BASE_X + w0, BASE_Y), "Z"], fill=g)


def branch(svg, x0, y0, x1, y1, w, colour, curve=0.0):
    mx, my = (x0 + x1) / 2 + curve, (y0 + y1) / 2
    svg.path(["M", (x0, y0), "Q", (mx, my), (x1, y1)], stroke=colour, width=w)


def crown(svg, rng, cx, cy, rx, ry, count, rmin, rmax, back, front, light, highlight, density=1.0):
    """A crown of overlapping leaf clusters: a darker back layer, a lit front layer, highlights."""
    n = max(3, int(count * density))
    lit = svg.radial(cx - rx * 0.45, cy - ry * 0.55, max(rx, ry) * 1.7,
                     [(0, light, 1), (0.45, front, 1), (1, back, 1)])
    deep = svg.radial(cx - rx * 0.3, cy - ry * 0.4, max(rx, ry) * 1.8, [(0, front, 1), (1, back, 1)])
    pts = []
    for i in range(n):
        a = rng.uniform(0, 2 * math.pi)
        d = math.sqrt(rng.uniform(0.05, 1.0))
        pts.append((cx + math.cos(a) * rx * d * 0.8, cy + math.sin(a) * ry * d * 0.8, rng.uniform(rmin, rmax)))
    for x, y, r in pts:
        svg.circle(x + r * 0.12, y + r * 0.18, r * 1.05, deep)
    for x, y, r in sorted(pts, key=lambda p: p[1]):
        svg.circle(x, y, r * 0.88, lit)
    for x, y, r in pts[: max(2, n // 3)]:
        svg.circle(x - r * 0.3, y - r * 0.35, r * 0.36, highlight, 0.12)


def sprout(svg, stem, leaf, leaf_dark):
    """Stage 0: a curved stem and two leaves."""
    g = svg.linear(0, 300, 0, 352, [(0, leaf, 1), (1, stem, 1)])
    svg.path(["M", (200, 352), "C", (201, 335), (196, 322), (200, 300)], stroke=g, width=5)
    lg = svg.linear(170, 290, 240, 320, [(0, leaf, 1), (1, leaf_dark, 1)])
    svg.path(["M", (200, 304), "C", (186, 286), (162, 288), (154, 300), "C", (168, 312), (188, 312), (200, 304), "Z"], fill=lg)
    svg.path(["M", (200, 300), "C", (212, 278), (238, 276), (248, 288), "C", (234, 304), (214, 306), (200, 300), "Z"], fill=lg)
    svg.path(["M", (200, 304), "Q", (178, 298), (160, 300)], stroke=leaf_dark, width=1.4, opacity=0.6)
    svg.path(["M", (200, 300), "Q", (224, 290), (244, 288)], stroke=leaf_dark, width=1.4, opacity=0.6)


# --- The kinds, drawn grown (k = 1) and scaled for the younger stages -------------------------------

def pine(svg, rng, g):
    trunk(svg, 80, 13 * (0.6 + 0.4 * g), 4, 0, "#8a6a52", "#3e2c22")
    tiers = 2 + round(g * 4)
    for i in range(tiers):
        t = i / max(1, tiers - 1)
        y = 320 - t * 250
        w = 120 - t * 86
        h = 110 - t * 40
        top = y - h
        col = svg.linear(200 - w, top, 200 + w * 0.6, y, [(0, "#6fae9f", 1), (0.5, "#2f6b66", 1), (1, "#173a3d", 1)])
        svg.path(["M", (200, top), "Q", (200 - w * 0.35, y - h * 0.35), (200 - w, y),
                  "Q", (200, y - 14), (200 + w, y), "Q", (200 + w * 0.35, y - h * 0.35), (200, top), "Z"], fill=col)
        # Light along the left edge of each tier.
        svg.path(["M", (200, top + 4), "Q", (200 - w * 0.33, y - h * 0.36), (200 - w * 0.9, y - 4)],
                 stroke="#b7e0d2", width=2.2, opacity=0.28)


def star(svg, cx, cy, r, points, inner, fill, rot=0.0, opacity=1.0):
    """A pointed leaf shape: a star of `points` tips, its notches at `inner` of the radius."""
    d = []
    for i in range(points * 2):
        a = rot + math.pi * i / points - math.pi / 2
        rr = r if i % 2 == 0 else r * inner
        d += ["M" if i == 0 else "L", (cx + math.cos(a) * rr, cy + math.sin(a) * rr)]
    svg.path(d + ["Z"], fill=fill, opacity=opacity)


def maple(svg, rng, g):
    # A high, round head of pointed, five-tipped leaf clusters: a jagged, star-edged outline.
    trunk(svg, 175, 15 * (0.6 + 0.4 * g), 7, 0, "#8a5a44", "#3a2219")
    if g > 0.5:
        branch(svg, 200, 235, 140, 165, 7, "#4a2c20", -10)
        branch(svg, 200, 220, 262, 158, 6, "#4a2c20", 10)
    deep = svg.radial(170, 110, 200, [(0, "#c9462c", 1), (1, "#6e1f1a", 1)])
    lit = svg.radial(150, 90, 190, [(0, "#f7b070", 1), (0.5, "#d9542e", 1), (1, "#8a2a1c", 1)])
    n = max(5, int(34 * g))
    pts = []
    for _ in range(n):
        a = rng.uniform(0, 2 * math.pi)
        d = math.sqrt(rng.uniform(0.0, 1.0))
        pts.append((200 + math.cos(a) * 104 * d, 128 + math.sin(a) * 100 * d, rng.uniform(26, 40), rng.uniform(-0.4, 0.4)))
    for x, y, r, rot in pts:
        star(svg, x + 4, y + 6, r * 1.05, 5, 0.5, deep, rot)
    for x, y, r, rot in sorted(pts, key=lambda p: p[1]):
        star(svg, x, y, r * 0.86, 5, 0.52, lit, rot)
    for _ in range(int(6 * g)):
        x, y = rng.uniform(90, 320), rng.uniform(262, 345)
        star(svg, x, y, 6, 5, 0.5, "#e0703e", rng.uniform(0, 1.2), 0.75)


def cherry(svg, rng, g):
    trunk(svg, 200, 16 * (0.6 + 0.4 * g), 7, -6, "#7a5a5a", "#2e1f24")
    if g > 0.5:
        for x1, y1, c in [(110, 170, -20), (300, 165, 20), (165, 140, -8), (240, 135, 8)]:
            branch(svg, 196, 225, x1, y1, 6, "#35232a", c)
    crown(svg, rng, 200, 160, 155, 82, 30, 26, 42, "#7a3358", "#d9709f", "#fbd0e2", "#ffffff", g)
    for _ in range(int(10 * g)):
        x, y = rng.uniform(60, 340), rng.uniform(120, 345)
        svg.ellipse(x, y, 3.6, 2.4, "#f8c6dc", 0.8, rng.uniform(0, 180))


def birch(svg, rng, g):
    # A slender white trunk with its dark marks.
    trunk(svg, 90, 9 * (0.6 + 0.4 * g), 4, 4, "#f4f1e8", "#b4b0a4")
    for i in range(int(7 * g) + 2):
        y = 330 - i * 30 - rng.uniform(0, 10)
        if y < 120:
            break
        w = 7 * (1 - (330 - y) / 400)
        svg.ellipse(200 + 4 * (330 - y) / 240 + rng.uniform(-3, 3), y, w * 0.7, 1.8, "#3b3a36", 0.8)
    crown(svg, rng, 204, 150, 78, 112, 24, 20, 32, "#2f5f4c", "#6fae8c", "#cfeedd", "#ffffff", g)


def willow(svg, rng, g):
    # A leaning trunk, long limbs arching out and down, and curtains of thin strands hanging
    # from them nearly to the ground: a weeping, uneven outline with the sky showing between.
    trunk(svg, 165, 16 * (0.6 + 0.4 * g), 8, -10, "#6a5a48", "#2a221b")
    top = (190, 165)
    limbs = [(-1, 70, 120, 0.9), (-1, 115, 85, 1.0), (1, 150, 95, 1.0), (1, 300, 118, 0.85), (-1, 160, 70, 0.7),
             (1, 240, 70, 0.8)]
    bark = "#3a2e22"
    ends = []
    for side, ex, ey, w in limbs[: 3 + round(3 * g)]:
        cx, cy = (top[0] + ex) / 2, min(top[1], ey) - 40
        svg.path(["M", top, "Q", (cx, cy), (ex, ey)], stroke=bark, width=5 * w)
        # Points along the arch, where the strands hang from.
        for i in range(1, 7):
            t = 0.3 + i * 0.11
            x = (1 - t) ** 2 * top[0] + 2 * (1 - t) * t * cx + t * t * ex
            y = (1 - t) ** 2 * top[1] + 2 * (1 - t) * t * cy + t * t * ey
            ends.append((x, y, t))
    for x, y, t in ends:
        for j in range(2):
            length = (120 + 110 * t) * rng.uniform(0.7, 1.0)
            length = min(length, 340 - y)
            sway = rng.uniform(-6, 6) + (j - 0.5) * 8
            col = svg.linear(0, y, 0, y + length, [(0, "#8fcf7a", 1), (1, "#2c5a36", 0.85)])
            svg.path(["M", (x + j * 5, y), "Q", (x + sway * 0.4, y + length * 0.5), (x + sway, y + length)],
                     stroke=col, width=3.2, opacity=0.9)
    # A small leafy cap where the limbs part.
    crown(svg, rng, 192, 120, 70, 34, 9, 16, 24, "#2c5a36", "#6fb06a", "#cdeeb6", "#ffffff", g)


def oak(svg, rng, g):
    # A stout, short trunk and heavy limbs holding a broad, low crown of separate flat-bottomed
    # lobes, much wider than tall, with gaps between them.
    trunk(svg, 235, 28 * (0.6 + 0.4 * g), 14, 0, "#7a6454", "#2c2119")
    if g > 0.5:
        for ex, ey, w, c in [(70, 215, 11, -14), (330, 210, 10, 14), (145, 190, 8, -6), (260, 185, 8, 6)]:
            branch(svg, 200, 270, ex, ey, w, "#35281f", c)
    lobes = [(62, 212, 58, 34), (338, 206, 56, 32), (140, 175, 70, 42), (262, 170, 72, 44), (200, 140, 62, 36),
             (100, 222, 40, 24), (300, 224, 40, 24)]
    for cx, cy, rx, ry in lobes[: 3 + round(4 * g)]:
        local = random.Random(int(cx * 7 + cy))
        lit = svg.radial(cx - rx * 0.4, cy - ry * 0.6, rx * 1.6, [(0, "#b4d890", 1), (0.45, "#4e7f4a", 1), (1, "#1c3524", 1)])
        deep = svg.radial(cx, cy, rx * 1.4, [(0, "#3d6b3a", 1), (1, "#14281a", 1)])
        # A flat underside and a bumpy top: circles along an arc.
        svg.ellipse(cx, cy + ry * 0.35, rx * 1.02, ry * 0.5, deep)
        for i in range(7):
            t = i / 6
            x = cx - rx * 0.85 + t * rx * 1.7
            y = cy - math.sin(t * math.pi) * ry * 0.55
            svg.circle(x, y, ry * local.uniform(0.42, 0.6), lit)
        svg.ellipse(cx, cy + ry * 0.1, rx * 0.95, ry * 0.45, lit)


def palm(svg, rng, g):
    # A curved, ringed trunk and fronds from its crown.
    top = (236, 92)
    col = svg.linear(180, 0, 230, 0, [(0, "#b08a62", 1), (1, "#4a3624", 1)])
    svg.path(["M", (200, 352), "C", (196, 260), (214, 160), top], stroke=col, width=16 * (0.65 + 0.35 * g))
    for i in range(1, int(12 * g) + 3):
        t = i / (int(12 * g) + 3)
        x = (1 - t) ** 3 * 200 + 3 * (1 - t) ** 2 * t * 196 + 3 * (1 - t) * t * t * 214 + t ** 3 * top[0]
        y = (1 - t) ** 3 * 352 + 3 * (1 - t) ** 2 * t * 260 + 3 * (1 - t) * t * t * 160 + t ** 3 * top[1]
        svg.ellipse(x, y, 8 * (0.65 + 0.35 * g), 1.6, "#2a1e14", 0.55)
    fronds = 5 + round(3 * g)
    for i in range(fronds):
        a = math.pi * (1.05 + i / (fronds - 1) * 0.9) + rng.uniform(-0.06, 0.06)
        length = 140 + rng.uniform(-15, 10)
        ex, ey = top[0] + math.cos(a) * length, top[1] + math.sin(a) * length * 0.55 + 70
        mx, my = top[0] + math.cos(a) * length * 0.55, top[1] + math.sin(a) * length * 0.5 - 20
        leaf = svg.linear(top[0], top[1], ex, ey, [(0, "#9ccf7c", 1), (0.5, "#4f8f4f", 1), (1, "#21472c", 1)])
        nx, ny = -math.sin(a) * 16, math.cos(a) * 16
        svg.path(["M", top, "Q", (mx + nx, my + ny), (ex, ey), "Q", (mx - nx * 0.4, my - ny * 0.4), top, "Z"], fill=leaf)
        svg.path(["M", top, "Q", (mx, my), (ex, ey)], stroke="#1c3a24", width=1.6, opacity=0.6)
    if g > 0.7:
        for dx, dy in [(-8, 6), (6, 10), (-2, 14)]:
            svg.circle(top[0] + dx, top[1] + dy, 7, svg.radial(top[0] + dx - 3, top[1] + dy - 3, 9,
                                                               [(0, "#a67c4e", 1), (1, "#4a3220", 1)]))


def fan(svg, x, y, r, a, fill, opacity=1.0):
    """A ginkgo leaf: a fan opening from (x, y) towards angle a, notched in the middle of its edge."""
    spread = 0.75
    p = lambda ang, rr: (x + math.cos(ang) * rr, y + math.sin(ang) * rr)
    svg.path(["M", (x, y), "L", p(a - spread, r), "Q", p(a - spread / 2, r * 1.15), p(a - 0.08, r),
              "L", p(a, r * 0.78), "L", p(a + 0.08, r), "Q", p(a + spread / 2, r * 1.15), p(a + spread, r), "Z"],
             fill=fill, opacity=opacity)


def ginkgo(svg, rng, g):
    # A tall, narrow, upright tree: a straight trunk with short level branches in tiers, each
    # holding a loose cluster of fan-shaped leaves; the outline is slim and open.
    trunk(svg, 70, 13 * (0.6 + 0.4 * g), 4, 0, "#8a7460", "#3a2e22")
    lit = svg.linear(120, 60, 280, 330, [(0, "#fbe59a", 1), (0.5, "#e0ad30", 1), (1, "#8a5e12", 1)])
    deep = svg.linear(120, 60, 280, 330, [(0, "#d9a32c", 1), (1, "#6a460c", 1)])
    tiers = 3 + round(4 * g)
    for i in range(tiers):
        t = i / max(1, tiers - 1)
        y = 260 - t * 180
        reach = 78 - t * 40 + rng.uniform(-6, 6)
        for side in (-1, 1):
            ex = 200 + side * reach
            branch(svg, 200, y + 8, ex, y - 6, 3.5 - t, "#4a3a2a", side * 4)
            for _ in range(5):
                lx, ly = ex + rng.uniform(-22, 22) - side * 10, y - 6 + rng.uniform(-16, 12)
                a = -math.pi / 2 + side * rng.uniform(0.2, 1.1)
                fan(svg, lx + 2, ly + 3, 17 - 4 * t, a, deep)
                fan(svg, lx, ly, 15 - 4 * t, a, lit)
    fan(svg, 200, 72, 18, -math.pi / 2, lit)
    for _ in range(int(8 * g)):
        x, y = rng.uniform(110, 290), rng.uniform(300, 348)
        fan(svg, x, y, 6, rng.uniform(-3, 0), "#f0c850", 0.8)


KINDS = [
    ("pine", pine, ("#3e2c22", "#8fd0b0", "#2f6b55")),
    ("maple", maple, ("#3a2219", "#9fd080", "#4f8a3c")),
    ("cherry", cherry, ("#2e1f24", "#a8dc8a", "#4f8f4a")),
    ("birch", birch, ("#6a665c", "#b8e6c4", "#4f8f6f")),
    ("willow", willow, ("#2a221b", "#a8e09a", "#3f7f46")),
    ("oak", oak, ("#2c2119", "#9ccf84", "#3d6b3a")),
    ("palm", palm, ("#4a3624", "#a8d88a", "#3f7f46")),
    ("ginkgo", ginkgo, ("#3a2e22", "#e8e08a", "#8a9a3a")),
]


def ring():
    # The ring that drains clockwise around the tree: light at the top, a little deeper below.
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 400 400" width="400" height="400">\n'
            '<defs><linearGradient id="r" gradientUnits="userSpaceOnUse" x1="0" y1="8" x2="0" y2="392">'
            '<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#c8ccd4"/></linearGradient></defs>\n'
            '<circle cx="200" cy="200" r="190" fill="none" stroke="url(#r)" stroke-width="9"/>\n</svg>\n')


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for index, (stem, draw, (stem_col, leaf, leaf_dark)) in enumerate(KINDS):
        for stage in range(5):
            rng = random.Random(index * 10 + 3)  # the same crown at every stage, growing
            svg = Svg(SPROUT if stage == 0 else GROWTH[stage])
            ground(svg, 60 + stage * 22)
            if stage == 0:
                sprout(svg, stem_col, leaf, leaf_dark)
            else:
                draw(svg, rng, GROWTH[stage])
            with open(os.path.join(out, f"{stem}_{stage}.svg"), "w") as fh:
                fh.write(svg.text())
    with open(os.path.join(out, "ring.svg"), "w") as fh:
        fh.write(ring())


if __name__ == "__main__":
    main()
