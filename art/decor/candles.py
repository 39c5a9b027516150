"""The birthday candles of the candle screen (UI/dt_zhuangshi/lazhu_0N.png) and their
flame points, which go to Config/Candle.json.

Every candle is drawn on the same 64 x 180 canvas, standing on its bottom edge with its
wick at the horizontal centre, so a candle put on the cake by its centre stands on the
cake's top and the flame of any candle can be found from its wick tip alone.
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "drawings"))

from common import (Asset, svg, rect, circle, ellipse, path, line, group, star, heart_path, shine, f,  # noqa: E402
                    CREAM, CREAM_DARK, PINK, PINK_LIGHT, PINK_DARK, MINT, MINT_LIGHT, MINT_DARK, BUTTER,
                    BUTTER_LIGHT, BUTTER_DARK, CHOC, SKY, WHITE, BERRY, LEAF, OUTLINE)

W, H = 64, 180
WICK = 14          # wick length above the body
BASE = 6           # the little holder foot at the bottom

# (number, name, top of the body in SVG y, body width, look)
CANDLES = [
    (1, "Pink stripes", 44, 22, "stripes"),
    (2, "Mint twist", 52, 22, "twist"),
    (3, "Butter star", 60, 24, "star"),
    (4, "Number one", 58, 40, "one"),
    (5, "Rainbow", 48, 22, "rainbow"),
    (6, "Sky dots", 66, 24, "dots"),
    (7, "Sweetheart", 78, 26, "heart"),
    (8, "Chubby drip", 92, 34, "drip"),
]


def flame_point(top):
    """Where the flame sits, in the picture's own points from its bottom-left corner."""
    return W // 2, H - (top - WICK)


def rows():
    out = []
    for n, name, top, _w, _look in CANDLES:
        x, y = flame_point(top)
        out.append({"ID": n, "Name": name, "Tag": 900 + n, "PosX": x, "PosY": y})
    return out


def candle_json():
    lines = ",\n".join("  {" + ", ".join(f'"{k}": {v!r}'.replace("'", '"') for k, v in r.items()) + "}"
                       for r in rows())
    return "[\n" + lines + "\n]\n"


def _wick(top, depth=2):
    cx = W / 2
    return (line(cx, top - WICK, cx, top + depth, CHOC, 4)
            + circle(cx, top - WICK, 2.2, CHOC, outline=None))


def _foot():
    return rect(W / 2 - 18, H - BASE - 5, 36, BASE + 2, 4, BUTTER, width=3)


def _body(top, bw, fill):
    x = (W - bw) / 2
    return rect(x, top, bw, H - BASE - 4 - top, 6, fill, width=4)


def _clip(cid, top, bw):
    x = (W - bw) / 2
    return (f'<clipPath id="{cid}"><rect x="{f(x)}" y="{f(top)}" width="{f(bw)}" '
            f'height="{f(H - BASE - 4 - top)}" rx="6"/></clipPath>')


def _stripes(top, bw, a, b, step=16, slope=10, cid="c"):
    x0 = (W - bw) / 2
    body = ""
    y = top - 20
    i = 0
    while y < H:
        col = a if i % 2 == 0 else b
        body += path(f"M{f(x0 - 4)},{f(y)} L{f(x0 + bw + 4)},{f(y - slope)} L{f(x0 + bw + 4)},{f(y - slope + step)} "
                     f"L{f(x0 - 4)},{f(y + step)}Z", col, outline=None)
        y += step
        i += 1
    return f'<g clip-path="url(#{cid})">{body}</g>'


def draw(top, bw, look):
    cx = W / 2
    x0 = (W - bw) / 2
    bottom = H - BASE - 4
    defs = _clip("c", top, bw)
    body = _foot() + _wick(top, 12 if look == "heart" else 2)
    if look == "stripes":
        body += _body(top, bw, WHITE) + _stripes(top, bw, PINK, WHITE, cid="c") + _body(top, bw, "none")
    elif look == "twist":
        body += _body(top, bw, MINT_LIGHT) + _stripes(top, bw, MINT, MINT_LIGHT, step=12, slope=-14, cid="c")
        body += _body(top, bw, "none")
    elif look == "star":
        body += _body(top, bw, BUTTER_LIGHT)
        for i, yy in enumerate(range(int(top) + 28, int(bottom) - 10, 26)):
            body += star(cx + (5 if i % 2 else -5), yy, 8, BUTTER_DARK if i % 2 else PINK, width=2.5)
    elif look == "one":
        # a chunky number one with its little flag and a foot bar
        d = (f"M{f(cx - 4)},{f(top)} L{f(cx + 12)},{f(top)} L{f(cx + 12)},{f(bottom - 14)} "
             f"L{f(cx + 18)},{f(bottom - 14)} L{f(cx + 18)},{f(bottom)} L{f(cx - 18)},{f(bottom)} "
             f"L{f(cx - 18)},{f(bottom - 14)} L{f(cx - 8)},{f(bottom - 14)} L{f(cx - 8)},{f(top + 26)} "
             f"L{f(cx - 18)},{f(top + 30)} L{f(cx - 18)},{f(top + 16)}Z")
        body += path(d, BERRY, width=4)
        body += path(f"M{f(cx + 5)},{f(top + 8)} L{f(cx + 5)},{f(bottom - 22)}", "none", PINK_LIGHT, 4,
                     extra='opacity="0.8"')
    elif look == "rainbow":
        body += _body(top, bw, WHITE)
        cols = [BERRY, BUTTER_DARK, BUTTER, LEAF, SKY, PINK]
        band = ""
        y = top
        i = 0
        while y < bottom:
            band += rect(x0 - 2, y, bw + 4, 15, 0, cols[i % len(cols)], outline=None)
            y += 15
            i += 1
        body += f'<g clip-path="url(#c)">{band}</g>' + _body(top, bw, "none")
    elif look == "dots":
        body += _body(top, bw, SKY)
        dots = ""
        for j, yy in enumerate(range(int(top) + 12, int(bottom), 16)):
            dots += circle(cx + (-5 if j % 2 else 5), yy, 4, WHITE, outline=None)
        body += f'<g clip-path="url(#c)">{dots}</g>' + _body(top, bw, "none")
    elif look == "heart":
        body += _body(top + 24, bw, PINK_LIGHT)
        body += path(heart_path(cx, top + 18, 17), PINK, width=4)
        body += shine(cx - 7, top + 10, 4, 2.5)
        for yy in range(int(top) + 50, int(bottom) - 4, 18):
            body += path(heart_path(cx, yy, 5), WHITE, outline=None)
    elif look == "drip":
        body += _body(top, bw, CREAM)
        drip = (f"M{f(x0)},{f(top + 8)} Q{f(x0)},{f(top)} {f(x0 + 8)},{f(top)} L{f(x0 + bw - 8)},{f(top)} "
                f"Q{f(x0 + bw)},{f(top)} {f(x0 + bw)},{f(top + 8)} L{f(x0 + bw)},{f(top + 22)} "
                f"Q{f(x0 + bw - 4)},{f(top + 30)} {f(x0 + bw - 8)},{f(top + 22)} L{f(x0 + bw - 10)},{f(top + 16)} "
                f"Q{f(cx + 2)},{f(top + 36)} {f(cx - 4)},{f(top + 16)} Q{f(x0 + 6)},{f(top + 26)} {f(x0)},{f(top + 18)}Z")
        body += path(drip, PINK_LIGHT, width=3.5)
    if look not in ("one",):
        body += shine(x0 + 6, top + 24, 2.5, 12, rot=0, opacity=0.5)
    return svg(W, H, body, defs)


def assets():
    out = []
    for n, name, top, bw, look in CANDLES:
        out.append(Asset(f"UI/dt_zhuangshi/lazhu_0{n}.png", draw(top, bw, look), W, H,
                         f"candle {n}, {name.lower()}; flame at {flame_point(top)}", group="UI"))
    return out
