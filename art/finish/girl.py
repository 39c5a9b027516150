"""Ani/chidangao: Mimi, the little girl who gets the cake.

A round-faced girl with two hair buns tied with pink bows, rosy cheeks and a pink
dotted dress, drawn as a bust: the skeleton's origin is the base of her neck, her
head rises about 230 points above it and her dress runs 250 points below it, so
the screens can set her at the bottom edge and let the dress run off the screen.
She blows the candle out, eats, laughs and drools at the cake.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "cooking"))

import rig  # noqa: E402,F401  (puts the shared drawing helpers on the path)
from common import (f, rect, circle, ellipse, path, group, heart_path, shine,  # noqa: E402
                    CHOC, CHOC_LIGHT, PINK, PINK_LIGHT, PINK_DARK, WHITE, SKY, BERRY, CREAM)
from rig import Rig, add_events, EASE, EASE_OUT, EASE_IN, LINEAR  # noqa: E402

SKIN = "#FFE2C6"
SKIN_SHADE = "#F6C7A2"
HAIR = "#8A563C"
HAIR_LIGHT = "#A86B4C"

SOUND_CHUI = 38
SOUND_GIRL_EAT = 41
SOUND_LAUGH = 44
SOUND_LIUKOUSHUI = 45

ANIMATIONS = ["chi", "daxiao", "chuiqi", "liukoushui"]
LENGTHS = {"chuiqi": 1.6}


def _dress():
    w, h = 250, 260
    b = path(f"M40,30 Q125,0 210,30 Q246,120 246,{h} L4,{h} Q4,120 40,30Z", PINK)
    for x, y in ((70, 110), (125, 150), (180, 110), (60, 200), (125, 230), (190, 200), (100, 80), (150, 80)):
        b += circle(x, y, 7, WHITE, outline=None, extra='opacity="0.85"')
    # a round white collar with a little heart
    b += path("M70,24 Q92,62 125,40 Q158,62 180,24 Q125,4 70,24Z", WHITE, width=4)
    b += path(heart_path(125, 58, 9), BERRY, width=3)
    return w, h, b


def _head():
    w, h = 196, 186
    b = ellipse(98, 93, 92, 87, SKIN)
    b += ellipse(46, 124, 18, 11, PINK_LIGHT, outline=None, extra='opacity="0.95"')
    b += ellipse(150, 124, 18, 11, PINK_LIGHT, outline=None, extra='opacity="0.95"')
    b += ellipse(8, 100, 9, 14, SKIN, width=4) + ellipse(188, 100, 9, 14, SKIN, width=4)   # ears
    return w, h, b


def _hair_back():
    w, h = 260, 250
    b = ""
    for cx in (44, 216):                       # the two buns
        b += circle(cx, 52, 40, HAIR)
        b += path(f"M{cx - 22},40 Q{cx},18 {cx + 20},34", "none", HAIR_LIGHT, 5)
    b += ellipse(130, 130, 112, 108, HAIR)
    return w, h, b


def _bows():
    w, h = 260, 90
    b = ""
    for cx in (44, 216):
        b += path(f"M{cx},46 L{cx - 30},26 Q{cx - 38},46 {cx - 30},66Z", PINK, width=4)
        b += path(f"M{cx},46 L{cx + 30},26 Q{cx + 38},46 {cx + 30},66Z", PINK, width=4)
        b += circle(cx, 46, 9, PINK_DARK, width=4)
    return w, h, b


def _fringe():
    w, h = 200, 90
    b = path("M8,70 Q10,8 100,6 Q190,8 192,70 Q170,40 146,52 Q130,30 100,48 Q72,28 56,52 Q30,40 8,70Z", HAIR)
    b += path("M40,30 Q70,14 96,16", "none", HAIR_LIGHT, 5)
    return w, h, b


def _eyes(kind):
    w, h = 130, 50
    b = ""
    for cx in (25, 105):
        if kind == "open":
            b += ellipse(cx, 25, 13, 17, CHOC, outline=None)
            b += circle(cx - 4, 18, 5, WHITE, outline=None) + circle(cx + 5, 31, 2.5, WHITE, outline=None)
        elif kind == "up":                     # dreamy: looking up at the cake
            b += ellipse(cx, 25, 13, 17, CHOC, outline=None)
            b += circle(cx - 3, 14, 6, WHITE, outline=None) + circle(cx + 5, 22, 3, WHITE, outline=None)
            b += path(f"M{cx - 14},4 q14,-6 28,0", "none", CHOC, 3)
        elif kind == "happy":                  # ^ ^
            b += path(f"M{cx - 14},32 Q{cx},8 {cx + 14},32", "none", CHOC, 6)
        else:                                  # closed, blinking or chewing
            b += path(f"M{cx - 14},22 Q{cx},34 {cx + 14},22", "none", CHOC, 6)
    return w, h, b


def _mouth(kind):
    w, h = 70, 56
    if kind == "smile":
        return w, h, path("M18,20 Q35,40 52,20", "none", CHOC, 5)
    if kind == "drool":
        return w, h, (path("M14,18 Q35,44 56,18Z", PINK_DARK, CHOC, 4) + ellipse(40, 30, 9, 6, PINK, outline=None))
    if kind == "open":                          # a big bite
        return w, h, (ellipse(35, 28, 22, 20, PINK_DARK, CHOC, 4) + ellipse(35, 38, 12, 7, PINK, outline=None)
                      + rect(24, 9, 22, 7, 3, WHITE, outline=None))
    if kind == "chew":
        return w, h, path("M16,26 Q26,16 35,26 Q44,16 54,26", "none", CHOC, 5)
    if kind == "blow":                          # a small round "o"
        return w, h, ellipse(35, 28, 9, 11, PINK_DARK, CHOC, 4)
    if kind == "laugh":
        return w, h, (path("M8,14 L62,14 Q60,52 35,52 Q10,52 8,14Z", PINK_DARK, CHOC, 4)
                      + ellipse(35, 42, 14, 7, PINK, outline=None))
    raise ValueError(kind)


def _arm():
    # drawn lying along +x from the shoulder: a puffed sleeve, the arm, a round hand
    w, h = 112, 52
    b = rect(40, 14, 62, 24, 12, SKIN)
    b += circle(94, 26, 17, SKIN)
    b += ellipse(26, 26, 26, 22, PINK)
    b += circle(18, 20, 4, WHITE, outline=None, extra='opacity="0.85"')
    return w, h, b


def _drop():
    w, h = 22, 32
    return w, h, (path("M11,3 C14,11 19,16 19,22 C19,27 15,30 11,30 C7,30 3,27 3,22 C3,16 8,11 11,3Z", SKY, CHOC, 3)
                  + circle(8, 20, 2.5, WHITE, outline=None))


def _puff():
    # a gust of breath: three curling white streaks, drawn going up
    w, h = 96, 110
    b = ""
    for dx, s in ((-22, 0.8), (0, 1.0), (22, 0.8)):
        x = 48 + dx
        b += path(f"M{x},{f(104)} Q{f(x - 12 * s)},{f(70)} {x},{f(48)} Q{f(x + 14 * s)},{f(26)} {x},{f(6)}",
                  "none", SKY, 9)
        b += path(f"M{x},{f(104)} Q{f(x - 12 * s)},{f(70)} {x},{f(48)} Q{f(x + 14 * s)},{f(26)} {x},{f(6)}",
                  "none", WHITE, 4)
    return w, h, b


def _heart():
    return 40, 38, path(heart_path(20, 20, 16), BERRY, width=4) + shine(13, 13, 4, 3)


def chidangao():
    sk = Rig("chidangao", "Mimi, a round-faced girl with two hair buns and pink bows, rosy cheeks and a pink "
                          "dotted dress, seen as a bust", "the base of her neck (her head above, her dress below)")
    parts = {
        "dress": _dress(), "head": _head(), "hair_back": _hair_back(), "bows": _bows(), "fringe": _fringe(),
        "arm": _arm(), "drop": _drop(), "puff": _puff(), "heart": _heart(),
    }
    for kind in ("open", "up", "happy", "closed"):
        parts[f"eyes_{kind}"] = _eyes(kind)
    for kind in ("smile", "drool", "open", "chew", "blow", "laugh"):
        parts[f"mouth_{kind}"] = _mouth(kind)
    for name, (w, h, body) in parts.items():
        sk.part(name, w, h, body)

    sk.event("sound", int=0)
    sk.event("chuimie")
    sk.bone("body")
    sk.bone("head", "body", y=4)
    sk.bone("face", "head", y=0)
    sk.bone("mouth", "face", y=52)
    sk.bone("arm_l", "body", x=-86, y=-40, rotation=-112)
    sk.bone("arm_r", "body", x=86, y=-40, rotation=-68)
    sk.bone("drop", "mouth", x=20, y=-10)
    sk.bone("puff", "head", y=200)
    sk.bone("heart1", "head", x=-120, y=170)
    sk.bone("heart2", "head", x=124, y=140)

    sk.slot("hair_back", "head", "hair_back", y=118)
    sk.slot("dress", "body", "dress", y=-118)
    sk.slot("arm_l", "arm_l", "arm", x=48)
    sk.slot("arm_r", "arm_r", "arm", x=48)
    sk.slot("head", "head", "head", y=96)
    sk.slot("bows", "head", "bows", y=186)
    sk.slot("eyes", "face", "eyes_open", y=98, extra=("eyes_up", "eyes_happy", "eyes_closed"))
    sk.slot("mouth", "mouth", "mouth_smile", extra=("mouth_drool", "mouth_open", "mouth_chew", "mouth_blow",
                                                   "mouth_laugh"))
    sk.slot("fringe", "head", "fringe", y=150)
    sk.slot("drop", "drop", "drop", y=-12, color="ffffff00")
    sk.slot("puff", "puff", "puff", y=50, color="ffffff00")
    sk.slot("heart1", "heart1", "heart", color="ffffff00")
    sk.slot("heart2", "heart2", "heart", color="ffffff00")

    # --- liukoushui: dreaming of the cake, a drop of drool swells at her mouth ---
    a = sk.animation("liukoushui", "2.0 s loop: looks up dreamily at the cake, sways, a drool drop swells and falls")
    a.rotate("head", [(0, 0), (0.5, 4), (1.0, 0), (1.5, -4), (2.0, 0)])
    a.translate("body", [(0, 0, 0), (1.0, 0, -4), (2.0, 0, 0)])
    a.scale("body", [(0, 1, 1), (1.0, 1.02, 0.98), (2.0, 1, 1)])
    a.rotate("arm_l", [(0, 0), (1.0, 6), (2.0, 0)])
    a.rotate("arm_r", [(0, 0), (1.0, -6), (2.0, 0)])
    a.attachment("eyes", [(0, "eyes_up"), (1.5, "eyes_closed"), (1.62, "eyes_up")])
    a.attachment("mouth", [(0, "mouth_drool")])
    a.color("drop", [(0, "ffffff00", None), (0.2, "ffffff00"), (0.5, "ffffffff", None), (1.5, "ffffffff"),
                     (1.9, "ffffff00")])
    a.scale("drop", [(0, 0.3, 0.3, None), (0.2, 0.3, 0.3, EASE_OUT), (1.1, 1, 1.15), (2.0, 1, 1.3)])
    a.translate("drop", [(0, 0, 0, None), (1.2, 0, 0, EASE_IN), (1.9, 0, -40), (2.0, 0, -40)])
    add_events(a, [(0.05, "sound", SOUND_LIUKOUSHUI)])

    # --- chuiqi: a deep breath, then one big puff that blows the candle out ---
    a = sk.animation("chuiqi", "1.6 s once: breathes in, puffs her cheeks and blows a gust up at the candle; "
                               "the candle goes out at 1.0 s (event chuimie)")
    a.translate("body", [(0, 0, 0, EASE_OUT), (0.5, 0, 10, EASE_IN), (0.7, 0, -4, EASE_OUT), (1.4, 0, 0), (1.6, 0, 0)])
    a.scale("body", [(0, 1, 1, EASE_OUT), (0.5, 1.05, 1.04, EASE_IN), (0.7, 0.98, 0.98), (1.6, 1, 1)])
    a.scale("head", [(0, 1, 1), (0.5, 1.02, 1.02, EASE_IN), (0.65, 1.07, 0.98), (1.2, 1.05, 0.99), (1.4, 1, 1),
                     (1.6, 1, 1)])
    a.rotate("head", [(0, 0), (0.5, -3), (0.7, 0), (1.6, 0)])
    a.rotate("arm_l", [(0, 0), (0.5, -8), (0.7, 4), (1.6, 0)])
    a.rotate("arm_r", [(0, 0), (0.5, 8), (0.7, -4), (1.6, 0)])
    a.attachment("eyes", [(0, "eyes_open"), (0.55, "eyes_closed"), (1.3, "eyes_open")])
    a.attachment("mouth", [(0, "mouth_open"), (0.55, "mouth_blow"), (1.35, "mouth_smile")])
    a.color("puff", [(0, "ffffff00", None), (0.6, "ffffff00", LINEAR), (0.7, "ffffffff", None), (1.05, "ffffffff", LINEAR),
                     (1.35, "ffffff00")])
    a.scale("puff", [(0, 0.4, 0.4, None), (0.6, 0.4, 0.4, EASE_OUT), (1.35, 1.3, 1.5)])
    a.translate("puff", [(0, 0, 0, None), (0.6, 0, 0, EASE_OUT), (1.35, 0, 110)])
    add_events(a, [(0.6, "sound", SOUND_CHUI), (1.0, "chuimie", None)])

    # --- chi: happily chewing, hands on her cheeks ---
    a = sk.animation("chi", "0.8 s loop: hands on her cheeks, chews with her eyes shut, bobbing")
    a.rotate("arm_l", [(0, 196, LINEAR), (0.8, 196)])
    a.rotate("arm_r", [(0, -196, LINEAR), (0.8, -196)])
    a.translate("arm_l", [(0, 0, 0), (0.2, 0, 6), (0.4, 0, 0), (0.6, 0, 6), (0.8, 0, 0)])
    a.translate("arm_r", [(0, 0, 0), (0.2, 0, 6), (0.4, 0, 0), (0.6, 0, 6), (0.8, 0, 0)])
    a.translate("head", [(0, 0, 0), (0.2, 0, 6), (0.4, 0, 0), (0.6, 0, 6), (0.8, 0, 0)])
    a.rotate("head", [(0, 0), (0.4, 5), (0.8, 0)])
    a.scale("face", [(0, 1, 1), (0.2, 1.03, 0.97), (0.4, 1, 1), (0.6, 1.03, 0.97), (0.8, 1, 1)])
    a.attachment("eyes", [(0, "eyes_happy")])
    a.attachment("mouth", [(0, "mouth_open"), (0.2, "mouth_chew"), (0.4, "mouth_open"), (0.6, "mouth_chew")])
    add_events(a, [(0.2, "sound", SOUND_GIRL_EAT)])

    # --- daxiao: laughing with joy, arms up, hearts pop ---
    a = sk.animation("daxiao", "1.2 s loop: laughs with her arms up and bounces; two hearts pop up beside her")
    a.translate("body", [(0, 0, 0, EASE_OUT), (0.15, 0, 14, EASE_IN), (0.3, 0, 0, EASE_OUT), (0.45, 0, 14, EASE_IN),
                         (0.6, 0, 0), (1.2, 0, 0)])
    a.scale("body", [(0, 1.04, 0.96), (0.15, 0.98, 1.03), (0.3, 1.04, 0.96), (0.45, 0.98, 1.03), (0.6, 1, 1),
                     (1.2, 1, 1)])
    a.rotate("head", [(0, 0), (0.3, 6), (0.6, -6), (0.9, 4), (1.2, 0)])
    a.rotate("arm_l", [(0, 247), (0.3, 262), (0.6, 247), (0.9, 262), (1.2, 247)])
    a.rotate("arm_r", [(0, 113), (0.3, 98), (0.6, 113), (0.9, 98), (1.2, 113)])
    a.attachment("eyes", [(0, "eyes_happy")])
    a.attachment("mouth", [(0, "mouth_laugh")])
    for i, (slot, t0) in enumerate((("heart1", 0.0), ("heart2", 0.4))):
        a.color(slot, [(0, "ffffff00", None), (t0, "ffffff00", EASE_OUT), (t0 + 0.2, "ffffffff"), (t0 + 0.7, "ffffff00"),
                       (1.2, "ffffff00")])
        a.scale(slot, [(0, 0.3, 0.3, None), (t0, 0.3, 0.3, EASE_OUT), (t0 + 0.25, 1.1, 1.1), (t0 + 0.7, 0.9, 0.9),
                       (1.2, 0.9, 0.9)])
        a.translate(slot, [(0, 0, 0, None), (t0, 0, 0, EASE_OUT), (t0 + 0.7, 0, 40), (1.2, 0, 40)])
    add_events(a, [(0.02, "sound", SOUND_LAUGH)])
    return sk
