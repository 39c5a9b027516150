"""Ani/shouzhi: the friendly pointing hand that shows the player what to do.

The skeleton's origin is the fingertip, so the screens place the hand exactly where it
points; the hand itself lies below and to the right of the point.
"""

import math

import rig  # noqa: F401  (puts the shared drawing helpers on the path)
from common import f, rect, circle, ellipse, path, group, shine, CHOC, PINK, PINK_LIGHT, PINK_DARK, WHITE
from rig import Rig, EASE, EASE_OUT, EASE_IN, LINEAR

SKIN = "#FFE2C6"
SKIN_SHADE = "#F6C7A2"

W, H = 132, 156
TIP = (22, 12)        # fingertip inside the hand picture
TILT = -24            # the finger leans this many degrees to the left of straight up


def _hand_svg():
    # Drawn pointing straight up with the fingertip at (0, 0), then turned and moved.
    b = ""
    b += rect(-24, 104, 80, 30, 12, PINK, width=5)                       # cuff
    b += rect(-18, 112, 68, 8, 4, WHITE, outline=None, extra='opacity="0.7"')
    b += rect(-17, 40, 64, 70, 26, SKIN, width=5)                        # palm with the curled fingers
    for x in (12, 26, 40):                                               # knuckles of the curled fingers
        b += path(f"M{x - 2},{52} q6,10 0,20", "none", SKIN_SHADE, 4)
    b += path("M-11,58 L-11,10 Q-11,-1 0,-1 Q11,-1 11,10 L11,58", SKIN, width=5)   # index finger
    b += ellipse(0, 9, 6, 5, PINK_LIGHT, outline=None, extra='opacity="0.9"')      # nail
    b += path("M-7,34 q7,4 14,0", "none", SKIN_SHADE, 3)                          # finger crease
    b += ellipse(-14, 78, 13, 24, SKIN, width=5, extra='transform="rotate(-18 -14 78)"')   # thumb
    b += shine(-4, 22, 3, 10, rot=0, opacity=0.6)
    b += ellipse(28, 92, 8, 5, PINK_LIGHT, outline=None, extra='opacity="0.8"')    # a rosy palm spot
    return group(b, f"translate({TIP[0]} {TIP[1]}) rotate({TILT})")


def _ring_svg(size=64):
    c = size / 2
    return (circle(c, c, c - 6, "none", PINK_DARK, 7) + circle(c, c, c - 6, "none", WHITE, 3.5)
            + circle(c, c, c - 18, "none", PINK_LIGHT, 3, extra='opacity="0.8"'))


UP = (9, 13)          # where the hand hovers when lifted: a little below-right of the point
PRESSED_SCALE = 0.93


def shouzhi():
    sk = Rig("shouzhi", "a friendly peach hand with a pink cuff pointing with its index finger; a pink "
                        "ring ripples out where it taps", "the fingertip (the point it shows)")
    sk.part("shou", W, H, _hand_svg())
    sk.part("quan", 64, 64, _ring_svg())
    sk.bone("quan")
    sk.bone("shou")
    sk.slot("quan", "quan", "quan", color="ffffff00")
    sk.slot("shou", "shou", "shou", x=W / 2 - TIP[0], y=-(H / 2 - TIP[1]))

    up, pressed = UP, (0, 0)

    def ripple(a, t0, t1):
        a.scale("quan", [(0, 0.3, 0.3, "stepped"), (t0, 0.3, 0.3, EASE_OUT), (t1, 1.5, 1.5)])
        a.color("quan", [(0, "ffffff00", "stepped"), (t0, "ffffffff", EASE_IN), (t1, "ffffff00")])

    a = sk.animation("shou_dianji", "0.8 s loop: taps the point, a ring ripples out, lifts again")
    a.translate("shou", [(0, *up, EASE_IN), (0.22, *pressed, LINEAR), (0.34, *pressed, EASE_OUT), (0.6, *up), (0.8, *up)])
    a.scale("shou", [(0, 1, 1, EASE_IN), (0.22, PRESSED_SCALE, PRESSED_SCALE, LINEAR), (0.34, PRESSED_SCALE, PRESSED_SCALE),
                     (0.6, 1, 1), (0.8, 1, 1)])
    ripple(a, 0.22, 0.7)

    a = sk.animation("shou_dianxiaqu", "0.3 s once: comes down onto the point and stays pressed")
    a.translate("shou", [(0, *up, EASE_IN), (0.2, *pressed, LINEAR), (0.3, *pressed)])
    a.scale("shou", [(0, 1, 1, EASE_IN), (0.2, PRESSED_SCALE, PRESSED_SCALE, LINEAR), (0.3, PRESSED_SCALE, PRESSED_SCALE)])
    a.scale("quan", [(0, 0.3, 0.3, "stepped"), (0.2, 0.3, 0.3, EASE_OUT), (0.3, 0.8, 0.8)])
    a.color("quan", [(0, "ffffff00", "stepped"), (0.2, "ffffffcc", LINEAR), (0.3, "ffffff88")])

    a = sk.animation("shou_taiqilai", "0.3 s once: the pressed finger lifts off")
    a.translate("shou", [(0, *pressed, EASE_OUT), (0.3, *up)])
    a.scale("shou", [(0, PRESSED_SCALE, PRESSED_SCALE, EASE_OUT), (0.3, 1, 1)])
    a.scale("quan", [(0, 0.8, 0.8, EASE_OUT), (0.25, 1.4, 1.4)])
    a.color("quan", [(0, "ffffff88", LINEAR), (0.25, "ffffff00")])

    a = sk.animation("shou_stand", "0.4 s once: rests hovering just above the point")
    a.translate("shou", [(0, *up), (0.2, up[0], up[1] + 3), (0.4, *up)])

    a = sk.animation("shou_xiangxiazhi", "0.8 s: turns to point straight down and bobs")
    a.rotate("shou", [(0, 0, EASE_OUT), (0.25, 156), (0.8, 156)])
    a.translate("shou", [(0, *up, EASE_OUT), (0.25, 0, 30), (0.5, 0, 44), (0.8, 0, 30)])

    a = sk.animation("shou_huaquan", "1.0 s loop: the pressed finger draws a circle round the point")
    keys = []
    for i in range(9):
        ang = math.radians(90 - i * 45)
        keys.append((i / 8, 28 * math.cos(ang), 28 * math.sin(ang), LINEAR))
    a.translate("shou", keys)
    a.scale("shou", [(0, PRESSED_SCALE, PRESSED_SCALE), (1, PRESSED_SCALE, PRESSED_SCALE)])
    return sk


ANIMATIONS = ["shou_dianji", "shou_dianxiaqu", "shou_taiqilai", "shou_stand", "shou_xiangxiazhi", "shou_huaquan"]
