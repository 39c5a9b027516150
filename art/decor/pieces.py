"""The decorating screen's pictures: the cream bases of every mould, the cream flowers,
fruit and ornaments (each a piece picture and a list icon), the piece handle, the list tray
with its four badges, and the candle tray.

Pieces are drawn facing the player on a 96 x 96 canvas; the handle ring around them is
170 points across, so a piece at scale 1 leaves a band of the ring free to grab. Cream bases
are whole frosted cakes seen from the front and a little above, on the 300 x 220 canvas and in
the five shapes of the baked cakes (round, heart, star, flower, square), so a cream base
covers the cake it replaces.
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "drawings"))

from common import (Asset, svg, rect, circle, ellipse, path, line, group, star, heart_path, shine, f,  # noqa: E402
                    CREAM, CREAM_DARK, PINK, PINK_LIGHT, PINK_DARK, MINT, MINT_LIGHT, MINT_DARK, BUTTER,
                    BUTTER_LIGHT, BUTTER_DARK, CHOC, CHOC_LIGHT, SKY, WHITE, BERRY, LEAF, OUTLINE)

P = 96             # piece canvas
RING = 170         # handle canvas
ICON = 84          # list icon canvas
CAKE_W, CAKE_H = 300, 220
MOULDS = range(1, 6)
LAVENDER = "#C9A7F0"
ORANGE = "#FFA552"
KIWI = "#9BD35A"
BLUE = "#6D8FE8"


# --- pieces ------------------------------------------------------------------------------

def _swirl(cx, cy, r, turns, col, width):
    pts = []
    n = 60
    for i in range(n + 1):
        t = i / n
        a = t * turns * 2 * math.pi
        rr = r * (1 - t * 0.92)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a) * 0.95))
    d = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in pts)
    return path(d, "none", col, width)


def _leaf(cx, cy, ang, size=18, col=LEAF):
    d = (f"M0,0 Q{f(size * 0.5)},{f(-size * 0.45)} {f(size)},0 Q{f(size * 0.5)},{f(size * 0.45)} 0,0Z")
    return group(path(d, col, width=3) + path(f"M2,0 L{f(size * 0.8)},0", "none", "#4E9E4E", 2),
                 f"translate({f(cx)} {f(cy)}) rotate({f(ang)})")


def rosette(fill, light, dark, leaves=False):
    c = P / 2
    b = ""
    if leaves:
        b += _leaf(c - 8, c + 22, 150, 26) + _leaf(c + 8, c + 22, 30, 26)
    b += circle(c, c, 38, fill, width=4.5)
    b += _swirl(c, c + 1, 34, 2.3, dark, 5)
    b += _swirl(c - 1, c - 1, 33, 2.3, light, 2.4)
    b += shine(c - 14, c - 18, 9, 5)
    return svg(P, P, b)


def drop_flower(fill, dark, centre):
    c = P / 2
    b = star(c, c + 2, 42, fill, inner=0.62, round_=9, width=4.5)
    for i in range(5):
        a = math.radians(-90 + i * 72)
        b += line(c + 12 * math.cos(a), c + 2 + 12 * math.sin(a), c + 30 * math.cos(a), c + 2 + 30 * math.sin(a),
                  dark, 3)
    b += circle(c, c + 2, 11, centre, width=3.5) + shine(c - 3, c - 2, 4, 2.5)
    return svg(P, P, b)


def kiss(fill, light):
    c = P / 2
    d = (f"M{f(c - 38)},{f(86)} Q{f(c - 44)},{f(60)} {f(c - 20)},{f(56)} Q{f(c - 34)},{f(36)} {f(c - 6)},{f(30)} "
         f"Q{f(c - 10)},{f(14)} {f(c + 4)},{f(6)} Q{f(c + 10)},{f(22)} {f(c + 8)},{f(30)} "
         f"Q{f(c + 34)},{f(36)} {f(c + 22)},{f(56)} Q{f(c + 46)},{f(60)} {f(c + 38)},{f(86)}Z")
    b = path(d, fill, width=4.5)
    b += path(f"M{f(c - 30)},{f(64)} Q{f(c)},{f(74)} {f(c + 30)},{f(64)}", "none", CHOC, 3)
    b += path(f"M{f(c - 18)},{f(40)} Q{f(c)},{f(48)} {f(c + 18)},{f(40)}", "none", CHOC, 3)
    b += shine(c - 14, 50, 7, 4) + shine(c - 6, 22, 4, 3)
    b += path(f"M{f(c - 30)},{f(78)} Q{f(c)},{f(86)} {f(c + 30)},{f(78)}", "none", light, 3, extra='opacity="0.8"')
    return svg(P, P, b)


def daisy(petal, centre):
    c = P / 2
    b = ""
    for i in range(8):
        a = i * 45
        b += group(ellipse(0, -24, 12, 20, petal, width=4), f"translate({f(c)} {f(c)}) rotate({a})")
    b += circle(c, c, 15, centre, width=4)
    for i in range(6):
        a = math.radians(i * 60 + 20)
        b += circle(c + 7 * math.cos(a), c + 7 * math.sin(a), 2, BUTTER_DARK, outline=None)
    b += shine(c - 5, c - 6, 5, 3)
    return svg(P, P, b)


def rose(fill, light):
    c = P / 2
    b = _leaf(c - 20, c + 26, 160, 28) + _leaf(c + 20, c + 26, 20, 28)
    for i, r in enumerate((36, 27, 18)):
        b += circle(c, c - 2, r, fill if i % 2 == 0 else light, width=4)
        for k in range(5):
            a = math.radians(k * 72 + i * 30)
            b += path(f"M{f(c + (r - 10) * math.cos(a))},{f(c - 2 + (r - 10) * math.sin(a))} "
                      f"Q{f(c + r * math.cos(a + 0.5))},{f(c - 2 + r * math.sin(a + 0.5))} "
                      f"{f(c + (r - 4) * math.cos(a + 1.1))},{f(c - 2 + (r - 4) * math.sin(a + 1.1))}",
                      "none", PINK_DARK, 2.5)
    b += circle(c, c - 2, 6, PINK_DARK, outline=None)
    b += shine(c - 13, c - 18, 7, 4)
    return svg(P, P, b)


def strawberry():
    c = P / 2
    d = (f"M{f(c)},{f(90)} C{f(c - 44)},{f(70)} {f(c - 40)},{f(20)} {f(c)},{f(24)} "
         f"C{f(c + 40)},{f(20)} {f(c + 44)},{f(70)} {f(c)},{f(90)}Z")
    b = path(d, BERRY, width=4.5)
    rnd = random.Random(3)
    for i in range(14):
        x = c + rnd.uniform(-22, 22)
        y = rnd.uniform(34, 78)
        if abs(x - c) < 30 - (y - 34) * 0.35:
            b += ellipse(x, y, 2, 3, BUTTER_LIGHT, outline=None)
    for a in (-60, -20, 20, 60):
        b += group(path("M0,0 Q6,-6 0,-20 Q-6,-6 0,0Z", LEAF, width=3), f"translate({f(c)} 28) rotate({a})")
    b += line(c, 24, c + 3, 8, "#4E9E4E", 4)
    b += shine(c - 16, 44, 6, 10, rot=20)
    return svg(P, P, b)


def cherries():
    b = path("M30,64 Q40,30 58,10 Q62,34 66,58", "none", "#4E9E4E", 4)
    b += _leaf(58, 12, -20, 22)
    b += circle(30, 66, 20, BERRY, width=4.5) + circle(66, 62, 20, BERRY, width=4.5)
    b += shine(23, 58, 6, 4) + shine(59, 54, 6, 4)
    return svg(P, P, b)


def citrus_slice(skin, flesh, seg, seeds=False):
    c = P / 2
    b = circle(c, c, 42, skin, width=4.5) + circle(c, c, 34, WHITE, outline=None)
    b += circle(c, c, 31, flesh, outline=None)
    if seeds:
        b += circle(c, c, 9, "#E9F7C8", outline=None)
        for i in range(12):
            a = math.radians(i * 30)
            b += ellipse(c + 17 * math.cos(a), c + 17 * math.sin(a), 1.8, 3.2, CHOC, outline=None,
                         extra=f'transform="rotate({i * 30 + 90} {f(c + 17 * math.cos(a))} {f(c + 17 * math.sin(a))})"')
        for i in range(24):
            a = math.radians(i * 15)
            b += line(c + 11 * math.cos(a), c + 11 * math.sin(a), c + 28 * math.cos(a), c + 28 * math.sin(a),
                      "#7DBB45", 1.5)
    else:
        for i in range(8):
            a0 = math.radians(i * 45 + 4)
            a1 = math.radians(i * 45 + 41)
            b += path(f"M{f(c + 4 * math.cos((a0 + a1) / 2))},{f(c + 4 * math.sin((a0 + a1) / 2))} "
                      f"L{f(c + 28 * math.cos(a0))},{f(c + 28 * math.sin(a0))} "
                      f"A28,28 0 0 1 {f(c + 28 * math.cos(a1))},{f(c + 28 * math.sin(a1))}Z", seg, outline=None)
    b += circle(c, c, 42, "none", width=4.5)
    b += shine(c - 16, c - 18, 9, 5)
    return svg(P, P, b)


def blueberries():
    b = ""
    for x, y in ((34, 58), (62, 60), (48, 36)):
        b += circle(x, y, 19, BLUE, width=4.5)
        b += star(x, y - 8, 6, "#3D5BB0", outline=None, inner=0.45)
        b += shine(x - 8, y - 4, 5, 3)
    b += _leaf(60, 24, -35, 24)
    return svg(P, P, b)


def raspberry():
    c = P / 2
    b = ""
    for row, (y, n, w) in enumerate(((30, 3, 10), (44, 4, 10), (58, 4, 10), (72, 3, 10))):
        for i in range(n):
            x = c + (i - (n - 1) / 2) * w * 2
            b += circle(x, y, 11, PINK_DARK if row % 2 else BERRY, width=3.5)
            b += circle(x - 3, y - 3, 3, WHITE, outline=None, extra='opacity="0.55"')
    b += _leaf(c - 4, 18, -150, 20) + _leaf(c + 4, 18, -30, 20)
    return svg(P, P, b)


def star_cookie():
    c = P / 2
    b = star(c, c + 4, 44, BUTTER_DARK, inner=0.5, round_=8, width=4.5)
    b += star(c, c + 4, 34, BUTTER_LIGHT, outline=None, inner=0.5, round_=6)
    for x, y, col in ((c - 8, c, PINK), (c + 9, c + 8, MINT), (c + 2, c - 10, BERRY), (c - 6, c + 16, SKY)):
        b += rect(x - 4, y - 1.5, 8, 3, 1.5, col, outline=None, extra=f'transform="rotate({int(x * 7) % 180} {f(x)} {f(y)})"')
    b += shine(c - 8, c - 14, 6, 3)
    return svg(P, P, b)


def candy_heart():
    c = P / 2
    b = path(heart_path(c, c + 4, 40), PINK, width=4.5)
    b += path(heart_path(c, c + 6, 28), PINK_LIGHT, outline=None, extra='opacity="0.7"')
    b += shine(c - 18, c - 12, 9, 5)
    return svg(P, P, b)


def lollipop():
    c = P / 2
    b = rect(c - 4, 54, 8, 40, 4, WHITE, width=3.5)
    b += circle(c, 36, 30, WHITE, width=4.5)
    for i, col in enumerate((PINK, MINT, BUTTER)):
        b += _swirl(c, 36, 27 - i * 2, 1.6, col, 6 - i)
    b += circle(c, 36, 30, "none", width=4.5)
    b += path(f"M{f(c - 14)},{f(64)} Q{f(c)},{f(58)} {f(c + 14)},{f(64)} L{f(c + 8)},{f(74)} L{f(c - 8)},{f(74)}Z",
              PINK_LIGHT, width=3)
    b += shine(c - 12, 24, 7, 4)
    return svg(P, P, b)


def macaron(shell, filling):
    c = P / 2
    b = ellipse(c, 62, 38, 16, shell, width=4.5)
    b += rect(c - 36, 44, 72, 14, 7, filling, width=4)
    b += ellipse(c, 38, 38, 18, shell, width=4.5)
    b += path(f"M{f(c - 34)},{f(46)} Q{f(c - 30)},{f(52)} {f(c - 22)},{f(48)} Q{f(c - 14)},{f(54)} {f(c - 6)},{f(49)}",
              "none", CHOC, 2)
    b += shine(c - 12, 30, 12, 4, rot=-8)
    return svg(P, P, b)


def choco_sticks():
    b = ""
    for x, rot in ((36, -12), (60, 10)):
        s = rect(-7, -40, 14, 60, 7, CHOC_LIGHT, width=3.5) + rect(-7, 14, 14, 28, 7, BUTTER_LIGHT, width=3.5)
        for k in range(4):
            s += line(-6, -30 + k * 12, 6, -36 + k * 12, CHOC, 2)
        b += group(s, f"translate({x} 50) rotate({rot})")
    return svg(P, P, b)


def rainbow():
    b = ""
    for i, col in enumerate((BERRY, BUTTER_DARK, BUTTER, LEAF, SKY)):
        r = 40 - i * 6
        b += path(f"M{f(48 - r)},{f(62)} A{f(r)},{f(r)} 0 0 1 {f(48 + r)},{f(62)}", "none", col, 6.5)
    b += path("M8,62 A40,40 0 0 1 88,62", "none", CHOC, 1.5, extra='opacity="0.5"')
    for cx in (20, 76):
        b += circle(cx - 8, 68, 10, WHITE, width=3.5) + circle(cx + 8, 68, 10, WHITE, width=3.5)
        b += circle(cx, 62, 12, WHITE, width=3.5) + rect(cx - 16, 66, 32, 12, 6, WHITE, outline=None)
    return svg(P, P, b)


CREAMS = [
    ("pink swirl rosette", lambda: rosette(PINK_LIGHT, WHITE, PINK)),
    ("white star drop flower with a pink middle", lambda: drop_flower(WHITE, CREAM_DARK, PINK)),
    ("mint rosette with two leaves", lambda: rosette(MINT_LIGHT, WHITE, MINT_DARK, leaves=True)),
    ("chocolate cream rosette", lambda: rosette("#C99A7A", CREAM, CHOC_LIGHT)),
    ("cream daisy with a butter middle", lambda: daisy(WHITE, BUTTER)),
    ("pink cream rose with leaves", lambda: rose(PINK, PINK_LIGHT)),
    ("lavender swirl rosette", lambda: rosette("#E3D2FA", WHITE, LAVENDER)),
]
FRUITS = [
    ("strawberry", strawberry),
    ("two cherries on a stalk", cherries),
    ("kiwi slice", lambda: citrus_slice("#8A6A3A", KIWI, None, seeds=True)),
    ("orange slice", lambda: citrus_slice(ORANGE, "#FFD08A", ORANGE)),
    ("three blueberries", blueberries),
    ("raspberry", raspberry),
]
ORNAMENTS = [
    ("star cookie with sprinkles", star_cookie),
    ("pink candy heart", candy_heart),
    ("swirl lollipop", lollipop),
    ("mint macaron", lambda: macaron(MINT_LIGHT, WHITE)),
    ("two chocolate sticks", choco_sticks),
    ("rainbow with clouds", rainbow),
    ("pink macaron", lambda: macaron(PINK_LIGHT, CREAM)),
]
LISTS = [("dangaohua", CREAMS, "cream flower"), ("shuiguo", FRUITS, "fruit"), ("shipin", ORNAMENTS, "ornament")]


def _inner(svg_text):
    """The body of an SVG written by common.svg, to embed it in another picture."""
    start = svg_text.index(">", svg_text.index("<svg")) + 1
    return svg_text[start:svg_text.rindex("</svg>")]


def tile(body_svg, inner_size, fill=WHITE, rim=PINK_LIGHT):
    c = ICON / 2
    k = 64 / inner_size
    b = circle(c, c + 2, 38, rim, outline=None, extra='opacity="0.9"')
    b += circle(c, c, 37, fill, width=4)
    b += group(_inner(body_svg), f"translate({f(c - 32)} {f(c - 32)}) scale({f(k)})")
    return svg(ICON, ICON, b)


# --- the handle --------------------------------------------------------------------------

def handle(held):
    c = RING / 2
    r = RING / 2 - 14
    if held:
        b = circle(c, c, r, "none", BUTTER, 9) + circle(c, c, r, "none", WHITE, 3)
    else:
        b = circle(c, c, r, "none", WHITE, 6, extra='stroke-dasharray="14 10" opacity="0.95"')
        b += circle(c, c, r, "none", PINK, 2, extra='stroke-dasharray="14 10"')
    # the knob at the lower right, with a turning arrow
    a = math.radians(135)
    kx, ky = c + r * math.sin(a), c - r * math.cos(a)
    b += circle(kx, ky, 13, BUTTER if held else PINK, width=3.5)
    b += path(f"M{f(kx - 6)},{f(ky + 2)} A6,6 0 1 1 {f(kx + 4)},{f(ky + 5)}", "none", WHITE, 2.6)
    b += path(f"M{f(kx + 1)},{f(ky + 6)} L{f(kx + 5)},{f(ky + 5)} L{f(kx + 5)},{f(ky + 1)}", "none", WHITE, 2.6)
    return svg(RING, RING, b)


# --- cream bases -------------------------------------------------------------------------

def _plan(mould, n=120):
    """The mould's outline seen from above as (x, y) about 1 across, y towards the player: the
    same shapes as the baked cakes of the mould screen, so a cream base covers its own cake."""
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        if mould == 2:       # heart, its point towards the player
            x = 16 * math.sin(t) ** 3
            y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
            x, y = x / 17.0, (y + 2.5) / 15.0
        elif mould == 3:     # star with soft points
            r = 0.8 + 0.2 * math.cos(5 * (t + math.pi / 2))
            x, y = r * math.cos(t), r * math.sin(t)
        elif mould == 4:     # flower with eight petals
            r = 0.9 + 0.1 * math.cos(8 * t)
            x, y = r * math.cos(t), r * math.sin(t)
        elif mould == 5:     # rounded square
            c, s_ = math.cos(t), math.sin(t)
            r = (abs(c) ** 5 + abs(s_) ** 5) ** (-1 / 5)
            x, y = 0.9 * r * c, 0.9 * r * s_
        else:                # round
            x, y = math.cos(t), math.sin(t)
        pts.append((x, y))
    return pts


CAKE_CX = 150      # the cake picture's top face: centre and radii, and the side's height
TOP_Y = 78
HALF_W = 132
HALF_D = 56
HEIGHT = 70


def _proj(p, dy=0.0):
    return (CAKE_CX + p[0] * HALF_W, TOP_Y + p[1] * HALF_D + dy)


def _poly(pts):
    return "M" + " L".join(f"{f(x)},{f(y)}" for x, y in pts) + "Z"


# (name, top, side, drip, trim, sprinkles)
BASES = [
    ("strawberry cream with white drips and pearls", PINK_LIGHT, PINK, WHITE, WHITE, False),
    ("chocolate glaze running over vanilla cream", CHOC_LIGHT, CREAM, CHOC_LIGHT, CHOC, False),
    ("mint cream with white drips", MINT_LIGHT, MINT, WHITE, MINT_DARK, False),
    ("vanilla cream with rainbow sprinkles", CREAM, CREAM_DARK, WHITE, PINK, True),
    ("lemon cream with pink drips", BUTTER_LIGHT, BUTTER, PINK_LIGHT, PINK, False),
]


def cake(mould, base):
    name, top_col, side_col, drip_col, trim, sprinkles = base
    plan = _plan(mould)
    top = [_proj(p) for p in plan]
    bottom = [_proj(p, HEIGHT) for p in plan]
    n = len(plan)
    quads = []
    for i in range(n):
        a, b2 = plan[i], plan[(i + 1) % n]
        quads.append(_poly([top[i], top[(i + 1) % n], bottom[(i + 1) % n], bottom[i]]))
    shapes = [_poly(bottom)] + quads + [_poly(top)]
    body = ""
    # outline pass: every part in thick chocolate, so the union gets one clean rim
    body += "".join(path(d, CHOC, CHOC, OUTLINE) for d in shapes)
    body += "".join(path(d, side_col, side_col, 1.2) for d in [shapes[0]] + quads)
    # drips hanging from the front edge of the top, and pearls along the front of the foot
    xs = [x for x, _ in top]
    x0, x1 = min(xs) + 1, max(xs) - 1
    n_cols = 90
    edge = []
    for k in range(n_cols + 1):
        x = x0 + (x1 - x0) * k / n_cols
        y = _front(top, x)
        if y is not None:
            edge.append((x, y))
    if edge:
        drops = []
        for x, y in edge:
            u = (x - x0) / max(1.0, x1 - x0)
            wave = max(0.0, math.sin(u * math.pi * 7.0 + mould)) ** 0.7
            drops.append((x, y + 8 + 18 * wave))
        d = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in drops)
        d += " L" + " L".join(f"{f(x)},{f(y - 8)}" for x, y in reversed(edge)) + "Z"
        body += path(d, drip_col, CHOC, 3.5)
    for k in range(1, 16):
        x = x0 + (x1 - x0) * k / 16
        y = _front(bottom, x)
        if y is None:
            continue
        body += circle(x, y - 3, 5.5, trim, width=2.5) + circle(x - 2, y - 5, 1.6, WHITE, outline=None,
                                                              extra='opacity="0.7"')
    body += path(_poly(top), top_col, CHOC, OUTLINE)
    # a soft highlight on the top's far half and a sheen on the side
    body += ellipse(CAKE_CX - 45, TOP_Y - 18, 50, 11, WHITE, outline=None, extra='opacity="0.35"')
    body += rect(CAKE_CX - HALF_W + 14, TOP_Y + 40, 10, HEIGHT - 30, 5, WHITE, outline=None, extra='opacity="0.3"')
    if sprinkles:
        rnd = random.Random(mould * 10 + 4)
        cols = [PINK, MINT_DARK, BUTTER_DARK, SKY, BERRY, LAVENDER]
        for k in range(40):
            px, pz = rnd.uniform(-0.8, 0.8), rnd.uniform(-0.75, 0.75)
            if not _inside(plan, px, pz, 0.82):
                continue
            x, y = _proj((px, pz))
            body += rect(x - 4, y - 1.5, 8, 3, 1.5, cols[k % len(cols)], outline=None,
                         extra=f'transform="rotate({rnd.randint(0, 179)} {f(x)} {f(y)})"')
    return svg(CAKE_W, CAKE_H, body)


def _front(pts, x):
    """The lowest (front-most) point of the outline over column x, or None."""
    best = None
    for i in range(len(pts)):
        (xa, ya), (xb, yb) = pts[i - 1], pts[i]
        if xa == xb or not (min(xa, xb) <= x <= max(xa, xb)):
            continue
        y = ya + (yb - ya) * (x - xa) / (xb - xa)
        best = y if best is None else max(best, y)
    return best


def _inside(plan, x, z, k):
    """Whether (x, z) lies inside the plan shrunk by k (ray casting)."""
    pts = [(px * k, pz * k) for px, pz in plan]
    inside = False
    for i in range(len(pts)):
        (x1, z1), (x2, z2) = pts[i], pts[i - 1]
        if (z1 > z) != (z2 > z) and x < (x2 - x1) * (z - z1) / (z2 - z1) + x1:
            inside = not inside
    return inside


def base_icon(base):
    name, top_col, side_col, drip_col, trim, sprinkles = base
    c = ICON / 2
    b = circle(c, c + 2, 38, PINK_LIGHT, outline=None, extra='opacity="0.9"')
    b += circle(c, c, 37, WHITE, width=4)
    b += rect(c - 24, c - 6, 48, 30, 8, side_col, width=3.5)
    b += path(f"M{f(c - 24)},{f(c - 2)} Q{f(c - 18)},{f(c + 14)} {f(c - 12)},{f(c)} Q{f(c - 4)},{f(c + 16)} "
              f"{f(c + 4)},{f(c)} Q{f(c + 12)},{f(c + 12)} {f(c + 24)},{f(c - 2)} L{f(c + 24)},{f(c - 6)} "
              f"L{f(c - 24)},{f(c - 6)}Z", drip_col, width=3)
    b += ellipse(c, c - 6, 24, 9, top_col, width=3.5)
    if sprinkles:
        for i, col in enumerate((PINK, MINT_DARK, BUTTER_DARK, SKY)):
            b += rect(c - 14 + i * 8, c - 8 + (i % 2) * 3, 5, 2, 1, col, outline=None)
    b += circle(c, c - 20, 6, BERRY, width=3)
    return svg(ICON, ICON, b)


# --- trays and badges --------------------------------------------------------------------

TRAY_W, TRAY_H = 624, 150


def tray():
    b = rect(8, 14, TRAY_W - 16, TRAY_H - 22, 34, PINK_LIGHT, width=OUTLINE)
    b += rect(20, 24, TRAY_W - 40, TRAY_H - 46, 26, WHITE, outline=None, extra='opacity="0.85"')
    for i in range(12):
        b += circle(40 + i * 50, TRAY_H - 14, 4, WHITE, outline=None, extra='opacity="0.9"')
    return svg(TRAY_W, TRAY_H, b)


BADGE_W, BADGE_H = 236, 60


def badge(current):
    """The four lists as four round tabs; the list shown stands raised in butter yellow."""
    b = rect(6, 10, BADGE_W - 12, BADGE_H - 16, 22, CREAM, width=4)
    icons = [base_icon(BASES[0]), tile(CREAMS[0][1](), P), tile(FRUITS[0][1](), P), tile(ORNAMENTS[0][1](), P)]
    for i, ic in enumerate(icons):
        cx = 36 + i * 55
        up = i == current
        r = 24 if up else 18
        b += circle(cx, 30 - (4 if up else 0), r + 3, BUTTER if up else CREAM_DARK, width=3.5)
        b += group(_inner(ic), f"translate({f(cx - r)} {f(30 - (4 if up else 0) - r)}) scale({f(2 * r / ICON)})")
    return svg(BADGE_W, BADGE_H, b)


SHELF_W, SHELF_H = 640, 40


def shelf():
    b = rect(-6, 8, SHELF_W + 12, 22, 6, "#E0A96D", width=OUTLINE)
    b += rect(-6, 8, SHELF_W + 12, 7, 3, WHITE, outline=None, extra='opacity="0.35"')
    return svg(SHELF_W, SHELF_H, b)


def assets():
    out = [Asset("UI/dt_zhuangshi/lazhu_jiazi.png", shelf(), SHELF_W, SHELF_H, "the wooden shelf the candles stand on")]
    for prefix, items, kind in LISTS:
        for n, (desc, draw) in enumerate(items, start=1):
            pic = draw()
            out.append(Asset(f"UI/dt_zhuangshi/{prefix}_0{n}.png", pic, P, P, f"{kind} piece: {desc}"))
            out.append(Asset(f"UI/dt_zhuangshi/icon_{prefix}_0{n}.png", tile(pic, P), ICON, ICON,
                             f"list icon of the {desc}"))
    for n, base in enumerate(BASES, start=1):
        out.append(Asset(f"UI/dt_dangaopeizhuangshi/icon_dangao_0{n}.png", base_icon(base), ICON, ICON,
                         f"list icon of cream base {n}: {base[0]}"))
        for m in MOULDS:
            out.append(Asset(f"UI/dt_dangaopeizhuangshi/dangao_0{m}_0{n}.png", cake(m, base), CAKE_W, CAKE_H,
                             f"cake of mould {m} under cream base {n}: {base[0]}"))
    out.append(Asset(Decorative_handle_idle, handle(False), RING, RING, "piece handle, idle: dashed ring, pink turn knob"))
    out.append(Asset(Decorative_handle_held, handle(True), RING, RING, "piece handle, held: solid butter ring"))
    out.append(Asset("UI/dt_zhuangshi/zhuangshi_tuopan.png", tray(), TRAY_W, TRAY_H, "the pink tray the lists sit on"))
    for k in range(4):
        out.append(Asset(f"UI/dt_zhuangshi/zhuangshi_liebiao_0{k + 1}.png", badge(k), BADGE_W, BADGE_H,
                         f"the four list tabs with list {k + 1} raised"))
    return out


Decorative_handle_idle = "UI/dt_zhuangshi/ani_zhuangshi_btn_1.png"
Decorative_handle_held = "UI/dt_zhuangshi/ani_zhuangshi_btn_2.png"

# The pieces and their handle share one atlas page, so a cake with many pieces is a few draws.
ATLAS_DIR, ATLAS_NAME = "UI/dt_zhuangshi", "pieces"


def atlas_paths():
    """The pictures packed onto the pieces' atlas (each also stays a file of its own, for the
    screens that draw a piece from its name)."""
    paths = [f"UI/dt_zhuangshi/{prefix}_0{n}.png" for prefix, items, _ in LISTS for n in range(1, len(items) + 1)]
    return paths + [Decorative_handle_idle, Decorative_handle_held]
