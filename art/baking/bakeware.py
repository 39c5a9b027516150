"""Cake moulds, the batter and baked cake in each of them, the finished cakes and the plates.

Every mould is one top-view outline (round, heart, star, flower, square) seen from
three-quarters above: the outline squashed vertically is the rim, and the same outline
stacked downwards is the wall. The batter, the baking stages and the finished cake use
the same outline, so each mould's pictures fit each other exactly.

All pictures of one mould (tin, batter, baking stages) share one 240 x 180 canvas with
the rim centred at (120, 80) (y down), so the batter and the stages lie exactly on the
tin when drawn at its centre.
"""

import math

import common  # noqa: F401
from common import (svg, f, path, ellipse, circle, shine, heart_path,
                    CREAM, CREAM_DARK, PINK, PINK_LIGHT, PINK_DARK, MINT, MINT_LIGHT, MINT_DARK,
                    BUTTER, BUTTER_LIGHT, BUTTER_DARK, CHOC, CHOC_LIGHT, SKY, WHITE, BERRY)

MW, MH = 240, 180            # mould canvas
MCX, MCY = 120, 80           # rim centre
MRX, MRY = 100, 42           # rim radii
MDEPTH = 44                  # wall height

CW, CH = 300, 220            # finished-cake canvas
CCX, CCY, CRX, CRY, CDEPTH = 150, 78, 132, 56, 70
SW, SH = 320, 130            # cake-shadow canvas

PW, PH = 400, 170            # plate canvas

BATTER = "#FFE9A6"
BATTER_DARK = "#F3CF78"
SPONGE = "#F5C97C"
SPONGE_DARK = "#E3A85A"
CRUST = "#E49A4C"
CRUST_DARK = "#C97A34"

STEPS = 180


def _heart(t):
    x = 16 * math.sin(t) ** 3
    y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
    return x / 17.0, (y + 2.5) / 15.0


def _polar(r_of):
    def pt(t):
        r = r_of(t)
        return r * math.cos(t), r * math.sin(t)
    return pt


def _square(t):
    c, s = math.cos(t), math.sin(t)
    r = (abs(c) ** 5 + abs(s) ** 5) ** (-1 / 5)
    return 0.9 * r * c, 0.9 * r * s


# mould number -> (name, outline function of t in 0..2pi, tin colour, tin dark, rim colour)
MOULDS = {
    1: ("round", _polar(lambda t: 1.0), PINK, PINK_DARK, PINK_LIGHT),
    2: ("heart", _heart, MINT, MINT_DARK, MINT_LIGHT),
    3: ("star", _polar(lambda t: 0.8 + 0.2 * math.cos(5 * (t + math.pi / 2))), BUTTER, BUTTER_DARK, BUTTER_LIGHT),
    4: ("flower", _polar(lambda t: 0.9 + 0.1 * math.cos(8 * t)), SKY, "#7DC3E0", "#E3F5FC"),
    5: ("square", _square, PINK_LIGHT, PINK, "#FFE3EA"),
}


def outline(n, cx, cy, rx, ry, k=1.0):
    fn = MOULDS[n][1]
    pts = []
    for i in range(STEPS):
        x, y = fn(2 * math.pi * i / STEPS)
        pts.append((cx + x * rx * k, cy + y * ry * k))
    return "M" + " L".join(f"{f(x)},{f(y)}" for x, y in pts) + "Z"


def extrude(n, cx, cy, rx, ry, depth, fill, outline_col=CHOC, width=5, k=1.0, step=2):
    """The wall: the outline stacked from `depth` below up to the top. All outlines first, then all
    fills over them, so only the silhouette keeps its line."""
    levels = []
    d = depth
    while d > 0:
        levels.append(outline(n, cx, cy + d, rx, ry, k))
        d -= step
    return ("".join(path(p, outline_col, outline_col, width) for p in levels) +
            "".join(path(p, fill, outline=None) for p in levels))


def _front_half(body, cy, ident):
    defs = f'<clipPath id="{ident}"><rect x="-20" y="{f(cy)}" width="{MW + 40}" height="{MH}"/></clipPath>'
    return defs, f'<g clip-path="url({"#" + ident})">{body}</g>'


def _rim_ring(n, fill):
    d = outline(n, MCX, MCY, MRX, MRY) + " " + outline(n, MCX, MCY, MRX, MRY, 0.86)
    return path(d, fill, CHOC, 5, extra='fill-rule="evenodd"')


def mould(n):
    _, _, tin, dark, rim = MOULDS[n]
    b = ellipse(MCX, MCY + MDEPTH + MRY - 4, MRX * 0.9, 12, CHOC, outline=None, extra='opacity="0.15"')
    b += extrude(n, MCX, MCY, MRX, MRY, MDEPTH, tin)
    # a darker band at the foot of the wall and a shine on its left
    b += path(outline(n, MCX, MCY + MDEPTH, MRX, MRY), "none", dark, 8, extra='opacity="0.55"')
    b += shine(MCX - MRX * 0.62, MCY + MRY * 0.55 + MDEPTH * 0.45, 10, 20, rot=10, opacity=0.5)
    defs = ('<linearGradient id="in" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{dark}"/><stop offset="1" stop-color="{rim}"/></linearGradient>')
    b += path(outline(n, MCX, MCY, MRX, MRY), rim, CHOC, 5)
    b += path(outline(n, MCX, MCY, MRX, MRY, 0.86), "url(#in)", CHOC, 4)
    b += path(outline(n, MCX, MCY + 10, MRX, MRY, 0.7), "none", WHITE, 3, extra='opacity="0.35"')
    return svg(MW, MH, b, defs)


def _inside_clip(n):
    return f'<clipPath id="inner"><path d="{outline(n, MCX, MCY, MRX, MRY, 0.86)}"/></clipPath>'


def batter(n):
    """Raw batter filling the tin to just below the rim."""
    body = path(outline(n, MCX, MCY + 6, MRX, MRY, 0.86), BATTER, BATTER_DARK, 4)
    body += path(f"M{MCX - 40},{MCY + 4} q20,-10 44,-4 q22,6 40,-2", "none", WHITE, 6, extra='opacity="0.7"')
    body += circle(MCX + 30, MCY + 14, 4, WHITE, outline=None, extra='opacity="0.6"')
    body += circle(MCX - 48, MCY + 16, 3, WHITE, outline=None, extra='opacity="0.6"')
    return svg(MW, MH, f'<g clip-path="url(#inner)">{body}</g>', _inside_clip(n))


# stage -> (rise above the rim, top colour, side colour, bubbles)
STAGES = {
    2: (2, "#FCE3A0", "#F4D287", True),
    3: (12, "#F8CC78", SPONGE, False),
    4: (22, CRUST, SPONGE_DARK, False),
}


def stage(n, k):
    """The batter at baking stage k (2, 3, 4): rising and browning, with the tin's front rim over it."""
    rise, top, side, bubbles = STAGES[k]
    _, _, tin, dark, rim = MOULDS[n]
    b = ""
    if rise > 4:
        b += extrude(n, MCX, MCY - rise, MRX, MRY, rise + 6, side, CHOC, 4, k=0.88)
    b += path(outline(n, MCX, MCY - rise, MRX, MRY, 0.88), top, CHOC, 4)
    # the soft top: a lighter middle and a shine
    b += path(outline(n, MCX, MCY - rise - 3, MRX, MRY, 0.55), "none", WHITE, 6, extra='opacity="0.3"')
    if bubbles:
        for dx, dy, r in ((-40, 2, 4), (26, -6, 3), (50, 8, 4), (-10, 12, 3), (-62, -4, 3)):
            b += circle(MCX + dx, MCY - rise + dy, r, "none", BATTER_DARK, 2)
    if k == 4:
        b += path(f"M{MCX - 34},{MCY - rise + 2} q14,-8 26,0 q12,8 26,-2 q10,-6 20,2", "none", CRUST_DARK, 4)
    b += shine(MCX - 44, MCY - rise - 10, 16, 6, rot=-8, opacity=0.45)
    defs, front = _front_half(_rim_ring(n, rim), MCY, "front")
    # the front half of the wall top, so the cake sits inside the tin
    return svg(MW, MH, b + front, defs)


def cake(n):
    """The baked cake out of its tin: a golden sponge in the tin's shape with a brown top."""
    b = extrude(n, CCX, CCY, CRX, CRY, CDEPTH, SPONGE)
    b += path(outline(n, CCX, CCY + CDEPTH, CRX, CRY), "none", SPONGE_DARK, 8, extra='opacity="0.6"')
    # crumb dots on the side
    for i in range(9):
        t = (i + 0.5) / 9
        x = CCX - CRX * 0.8 + t * CRX * 1.6
        y = CCY + CRY * 0.85 + CDEPTH * (0.35 + 0.3 * ((i * 7) % 3) / 2)
        b += circle(x, y, 3, SPONGE_DARK, outline=None, extra='opacity="0.7"')
    b += path(outline(n, CCX, CCY, CRX, CRY), CRUST, CHOC, 5)
    b += path(outline(n, CCX, CCY - 2, CRX, CRY, 0.7), "#EDAF62", outline=None, extra='opacity="0.8"')
    b += shine(CCX - CRX * 0.45, CCY - CRY * 0.35, 26, 9, rot=-6, opacity=0.5)
    b += shine(CCX - CRX * 0.8, CCY + CRY * 0.6 + CDEPTH * 0.4, 8, 18, rot=8, opacity=0.4)
    return svg(CW, CH, b)


def cake_shadow(n):
    defs = '<filter id="blur" x="-20%" y="-40%" width="140%" height="180%"><feGaussianBlur stdDeviation="5"/></filter>'
    body = path(outline(n, SW / 2, SH / 2, 140, 50), CHOC, outline=None, extra='opacity="0.28" filter="url(#blur)"')
    return svg(SW, SH, body, defs)


# --- plates ----------------------------------------------------------------------------------

PCX, PCY, PRX, PRY = 200, 80, 186, 72


def _plate_base(face, rim_col, dark):
    b = ellipse(PCX, PCY + 12, PRX, PRY, dark, width=5)
    b += ellipse(PCX, PCY, PRX, PRY, rim_col, width=5)
    b += ellipse(PCX, PCY + 4, PRX * 0.68, PRY * 0.64, face, width=4)
    b += ellipse(PCX, PCY + 8, PRX * 0.6, PRY * 0.5, "none", dark, 3, extra='opacity="0.4"')
    return b


def _around(n, rx, ry, fn, phase=0.0):
    out = ""
    for i in range(n):
        a = 2 * math.pi * i / n + phase
        out += fn(PCX + rx * math.cos(a), PCY + ry * math.sin(a), i)
    return out


def plate(n):
    if n == 1:    # white with pink dots
        b = _plate_base(WHITE, WHITE, CREAM_DARK)
        b += _around(16, PRX * 0.84, PRY * 0.84, lambda x, y, i: circle(x, y, 6, PINK, outline=None))
    elif n == 2:  # mint with white scallops
        b = _plate_base(MINT_LIGHT, MINT, MINT_DARK)
        b += _around(20, PRX * 0.86, PRY * 0.86,
                     lambda x, y, i: circle(x, y, 7, "none", WHITE, 3))
    elif n == 3:  # butter yellow with little flowers
        b = _plate_base(CREAM, BUTTER, BUTTER_DARK)
        b += _around(10, PRX * 0.84, PRY * 0.84,
                     lambda x, y, i: "".join(circle(x + 6 * math.cos(a * math.pi / 2.5), y + 4 * math.sin(a * math.pi / 2.5),
                                                    4, WHITE, outline=None) for a in range(5)) +
                     circle(x, y, 3, PINK, outline=None))
    else:         # pink with white hearts
        b = _plate_base(PINK_LIGHT, PINK, PINK_DARK)
        b += _around(12, PRX * 0.84, PRY * 0.84,
                     lambda x, y, i: path(heart_path(x, y, 7), WHITE, outline=None))
    b += shine(PCX - PRX * 0.55, PCY - PRY * 0.45, 30, 8, rot=-12, opacity=0.6)
    return svg(PW, PH, b)


def doily():
    """The plate spot before a plate is chosen: a paper lace doily."""
    pts = []
    for i in range(STEPS):
        a = 2 * math.pi * i / STEPS
        r = 1 + 0.045 * math.cos(24 * a)
        pts.append((PCX + PRX * r * math.cos(a) * 0.98, PCY + 6 + PRY * r * math.sin(a) * 0.98))
    d = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in pts) + "Z"
    b = path(d, WHITE, CREAM_DARK, 4, extra='opacity="0.95"')
    b += _around(24, PRX * 0.86, PRY * 0.86, lambda x, y, i: circle(x, y + 6, 4, CREAM_DARK, outline=None), 0.13)
    b += _around(16, PRX * 0.66, PRY * 0.66, lambda x, y, i: circle(x, y + 6, 5, "none", CREAM_DARK, 2))
    b += ellipse(PCX, PCY + 6, PRX * 0.46, PRY * 0.46, "none", CREAM_DARK, 3, extra='stroke-dasharray="6 7"')
    return svg(PW, PH, b)

