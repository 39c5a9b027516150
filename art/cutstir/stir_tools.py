"""Ani/jiaobanqi (the hand whisk), Ani/jiaobanqi_02 (the electric mixer) and Ani/jiaoban
(the batter that gets stirred, one animation per fruit key word).

The tools' origin is the tip that goes into the batter: the stirring screen holds that point
inside the bowl and starts the mixer's spray at its bone "root" (the origin). Slot "001"
holds bounding box "001" round the whole tool: the shape the player grabs and the one the
screen tests against the bowl's stirring zone. Both tools play "stand" (resting, once) and
"naqi" (held, looping: the whisk wiggles, the mixer's beaters whirr).
"""

import math

import rig  # noqa: F401  (puts the shared drawing helpers on the path)
from common import (f, rect, circle, ellipse, path, line, group, shine, heart_path, star,
                    CREAM, PINK, PINK_LIGHT, PINK_DARK, MINT, MINT_LIGHT, MINT_DARK, BUTTER, BUTTER_LIGHT,
                    BUTTER_DARK, CHOC, CHOC_LIGHT, STEEL, STEEL_DARK, WHITE)
from rig import Rig, EASE, EASE_OUT, LINEAR
import fruits

TOOL_ANIMATIONS = ["stand", "naqi"]
STIR_TIME = 6.0   # the batter animations last as long as the stirring the screen asks for


def _wires(w, h, spread):
    """Whisk wires in a w x h picture: loops from the top centre down to the tip."""
    cx = w / 2
    b = ""
    for s in (-1.0, -0.55, -0.15, 0.15, 0.55, 1.0):
        dx = s * spread
        b += path(f"M{f(cx - 4 * s)},4 C{f(cx + dx * 1.1)},{f(h * 0.35)} {f(cx + dx)},{f(h * 0.8)} {f(cx)},{h - 6}",
                  "none", CHOC, 7)
        b += path(f"M{f(cx - 4 * s)},4 C{f(cx + dx * 1.1)},{f(h * 0.35)} {f(cx + dx)},{f(h * 0.8)} {f(cx)},{h - 6}",
                  "none", STEEL, 3.5)
    b += circle(cx, h - 8, 5, STEEL_DARK, width=3)
    return b


def whisk():
    sk = Rig("jiaobanqi", "a hand whisk: a pink handle with a white heart on a round shiny wire head",
             "the tip of the wire head (the point that goes into the batter)")
    hw, hh = 40, 120
    handle = rect(5, 4, hw - 10, hh - 8, 14, PINK, width=5)
    handle += rect(10, hh - 26, hw - 20, 14, 6, PINK_DARK, width=4)
    handle += path(heart_path(hw / 2, 40, 8), WHITE, outline=None)
    handle += rect(11, 12, 6, 50, 3, WHITE, outline=None, extra='opacity="0.55"')
    handle += circle(hw / 2, 14, 4, CREAM, width=2.5)
    sk.part("bashou", hw, hh, handle)
    sk.part("gangsi", 80, 150, _wires(80, 150, 34))
    sk.bone("tool", y=150)                       # where the head meets the handle
    sk.slot("gangsi", "tool", "gangsi", y=-75)
    sk.slot("bashou", "tool", "bashou", y=hh / 2 - 4)
    sk.bbox("001", "tool", [(-42, -154), (42, -154), (42, -40), (22, 120), (-22, 120), (-42, -40)])

    a = sk.animation("stand", "0.5 s once: set down, a small settling sway")
    a.rotate("tool", [(0, -5, EASE_OUT), (0.25, 3), (0.5, 0)])
    a = sk.animation("naqi", "0.6 s loop: held, wiggling from side to side")
    a.rotate("tool", [(0, 0), (0.15, 6), (0.45, -6), (0.6, 0)])
    a.translate("tool", [(0, 0, 0), (0.3, 0, 4), (0.6, 0, 0)])
    return sk


def _beater(w, h, phase):
    cx = w / 2
    b = line(cx, 0, cx, h * 0.45, STEEL_DARK, 6)
    k = 0.55 if phase else 1.0
    for s in (-1, 1):
        dx = s * 16 * k
        b += path(f"M{cx},{h * 0.4} C{f(cx + dx * 1.3)},{h * 0.55} {f(cx + dx)},{h * 0.9} {cx},{h - 4}", "none", CHOC, 7)
        b += path(f"M{cx},{h * 0.4} C{f(cx + dx * 1.3)},{h * 0.55} {f(cx + dx)},{h * 0.9} {cx},{h - 4}", "none", STEEL, 3.5)
    return b


def mixer():
    sk = Rig("jiaobanqi_02", "an electric hand mixer: a butter-yellow body with a pink handle and two whirring beaters",
             "the tips of the beaters (bone root: where the spray comes out)")
    bw, bh = 140, 120
    body = path("M8,112 L8,52 Q8,26 36,24 L120,24 Q134,24 134,40 L134,84 Q134,112 108,112Z", BUTTER, width=5)
    body += path("M36,24 Q36,4 56,4 L98,4 Q118,4 118,24", "none", PINK, 14)
    body += rect(24, 66, 52, 28, 12, WHITE, width=4)
    body += circle(38, 80, 6, PINK, width=2.5) + circle(62, 80, 6, MINT, width=2.5)
    body += rect(86, 40, 38, 10, 5, BUTTER_DARK, outline=None, extra='opacity="0.7"')
    body += shine(26, 44, 9, 6)
    sk.part("shenti", bw, bh, body)
    sk.part("jiaotou_a", 50, 120, _beater(50, 120, False))
    sk.part("jiaotou_b", 50, 120, _beater(50, 120, True))
    sk.bone("body", y=112)
    sk.bone("beater_l", "body", x=-22, y=-52)
    sk.bone("beater_r", "body", x=22, y=-52)
    sk.slot("jiaotou_l", "beater_l", "jiaotou_a", extra=("jiaotou_b",))
    sk.slot("jiaotou_r", "beater_r", "jiaotou_b", extra=("jiaotou_a",))
    sk.slot("shenti", "body", "shenti", y=bh / 2 - 8)
    sk.bbox("001", "body", [(-56, -116), (56, -116), (68, 0), (68, 110), (-68, 110), (-68, 0)])

    a = sk.animation("stand", "0.5 s once: set down with a little bounce")
    a.translate("body", [(0, 0, 6, EASE_OUT), (0.2, 0, -4), (0.5, 0, 0)])
    a = sk.animation("naqi", "0.2 s loop: held and switched on, the beaters whirr and the body hums")
    keys = []
    for i in range(5):
        keys.append((i * 0.05, "jiaotou_b" if i % 2 else "jiaotou_a"))
    a.attachment("jiaotou_l", keys[:4])
    a.attachment("jiaotou_r", [(t, "jiaotou_a" if n == "jiaotou_b" else "jiaotou_b") for t, n in keys[:4]])
    a.translate("body", [(0, 0, 0, LINEAR), (0.05, 1.5, 1, LINEAR), (0.1, 0, 0, LINEAR), (0.15, -1.5, 1, LINEAR),
                         (0.2, 0, 0)])
    return sk


# --- the batter -------------------------------------------------------------------------------

BATTER = "#FFE7A3"


def _swirl(r):
    d = ""
    for arm in range(3):
        pts = []
        for i in range(30):
            t = i / 29
            ang = arm * 2 * math.pi / 3 + t * 2.4 * math.pi
            rr = 14 + t * (r - 24)
            pts.append((r + rr * math.cos(ang), r + rr * math.sin(ang)))
        d += "M" + " L".join(f"{f(x)},{f(y)}" for x, y in pts) + " "
    return path(d, "none", WHITE, 18, extra='opacity="0.85"') + \
        path(d, "none", "#FFD36B", 6, extra='opacity="0.6"')


def batter():
    sk = Rig("jiaoban", "the batter in the stirring bowl: a swirl that turns while the fruit's colour mixes in "
                        "and little chunks of the fruit ride round", "the middle of the batter's surface")
    sk.part("miantuan", 372, 80, ellipse(186, 40, 180, 34, BATTER, "#E9C46A", 4))
    sk.part("se", 360, 72, ellipse(180, 36, 176, 32, WHITE, outline=None))
    sk.part("xuanwo", 340, 340, _swirl(170))
    for fr in fruits.FRUITS:
        sk.part(f"kuai_{fr.key}", 36, 36, group(fr.chunk, "scale(0.6)"))
    sk.bone("tilt", scale=(1, 0.22))
    sk.bone("xuanwo", "tilt")
    for i in range(4):
        sk.bone(f"kuai{i}")
    sk.slot("miantuan", "root", "miantuan")
    for fr in fruits.FRUITS:
        sk.slot(f"se_{fr.key}", "root", "se", color="ffffff00")
    sk.slot("xuanwo", "xuanwo", "xuanwo", color="ffffff00")
    for i in range(4):
        for fr in fruits.FRUITS:
            sk.slot(f"kuai{i}_{fr.key}", f"kuai{i}", f"kuai_{fr.key}", color="ffffff00")

    def hexa(c, a):
        return c.lstrip("#").lower() + f"{int(round(a * 255)):02x}"

    steps = int(STIR_TIME / 0.25)
    for fr in fruits.FRUITS:
        a = sk.animation(fr.key, f"{STIR_TIME:.0f} s once: the batter is stirred and turns {fr.name} coloured")
        a.rotate("xuanwo", [(i * 0.25, -45 * i, LINEAR) for i in range(steps + 1)])
        a.color("xuanwo", [(0, "ffffff00", LINEAR), (0.4, "ffffffff", LINEAR), (STIR_TIME - 0.6, "ffffffff", LINEAR),
                           (STIR_TIME, "ffffff66")])
        a.color(f"se_{fr.key}", [(0, hexa(fr.flesh, 0), LINEAR), (STIR_TIME, hexa(fr.flesh, 0.85))])
        for i in range(4):
            keys = []
            n = 24
            for j in range(n + 1):
                t = j * STIR_TIME / n
                ang = math.radians(90 * i - j * 45)
                keys.append((t, 120 * math.cos(ang), 22 * math.sin(ang) + 2, LINEAR))
            a.translate(f"kuai{i}", keys)
            a.color(f"kuai{i}_{fr.key}", [(0, "ffffff00", LINEAR), (0.3, "ffffffff", LINEAR), (STIR_TIME, "ffffffff")])
    return sk


def skeletons():
    return [(whisk(), {"animations": TOOL_ANIMATIONS, "touch": True}),
            (mixer(), {"animations": TOOL_ANIMATIONS, "touch": True, "bones": ["root"]}),
            (batter(), {"animations": [fr.key for fr in fruits.FRUITS],
                        "lengths": {fr.key: STIR_TIME for fr in fruits.FRUITS}})]
