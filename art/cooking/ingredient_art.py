"""Pictures of the eight ingredients: egg, sugar, milk, flour, water, candy, mushroom, tomato.

Every picture is drawn in its own little canvas (y down, as SVG is) and wears the
same friendly face. The pourers come in pieces (a lid or cap that pops off, egg shell
halves and the yolk) so their skeletons can open them.
"""

import rig  # noqa: F401  (puts the shared drawing helpers on the path)
from common import (f, rect, circle, ellipse, path, line, star, shine, CREAM, CREAM_DARK, PINK, PINK_LIGHT,
                    PINK_DARK, MINT, MINT_LIGHT, MINT_DARK, BUTTER, BUTTER_LIGHT, BUTTER_DARK, CHOC, CHOC_LIGHT,
                    WOOD, SKY, WHITE, BERRY, LEAF)
from rig import face

EGG_WHITE = "#FFF7EA"
EGG_SHADE = "#F3E2C6"
YOLK = "#FFC23D"
SKY_DARK = "#7CC6E6"
WATER = "#9ED8F2"
KRAFT = "#F3DDB3"
KRAFT_DARK = "#DDBB84"
TOMATO = "#F25A4A"
TOMATO_DARK = "#C93C32"


# --- egg ---------------------------------------------------------------------------------

EGG_OUTLINE = "M38,5 C62,5 72,44 72,60 C72,80 57,91 38,91 C19,91 4,80 4,60 C4,44 14,5 38,5Z"
EGG_ZIGZAG = "L33,81 L42,71 L33,61 L42,51 L34,41 L42,31 L36,21"


def egg_whole():
    b = path(EGG_OUTLINE, EGG_WHITE)
    b += path("M60,40 C68,56 66,78 50,86", "none", EGG_SHADE, 6, extra='opacity="0.9"')
    b += shine(24, 28, 7, 13, rot=20, opacity=0.8)
    b += face(38, 58, 0.9)
    return b


def egg_crack():
    return path("M38,8 L36,21 L42,31 L34,41 L42,51", "none", CHOC, 3.5)


def egg_half(side):
    if side == "l":
        d = "M38,5 C19,5 4,44 4,60 C4,80 19,91 38,91 " + EGG_ZIGZAG + "Z"
    else:
        d = "M38,5 C57,5 72,44 72,60 C72,80 57,91 38,91 " + EGG_ZIGZAG + "Z"
    b = path(d, EGG_WHITE)
    if side == "l":
        b += shine(24, 30, 6, 12, rot=20, opacity=0.8)
    else:
        b += path("M60,42 C67,56 65,76 52,84", "none", EGG_SHADE, 6)
    return b


def yolk():
    b = path("M8,22 Q4,8 20,8 Q30,0 40,8 Q52,8 50,22 Q52,36 36,36 Q26,42 16,36 Q4,36 8,22Z", WHITE, width=4)
    b += circle(28, 22, 12, YOLK, width=4) + shine(24, 17, 4, 2.5, opacity=0.8)
    return b


# --- sugar -------------------------------------------------------------------------------

def sugar_jar():
    # 96 x 104: a glass jar of white sugar with a mint label
    b = rect(6, 4, 84, 96, 24, "#EAF7FD", extra='fill-opacity="0.95"')
    b += path("M12,44 Q30,34 48,42 Q66,50 84,40 L84,76 Q84,94 66,94 L30,94 Q12,94 12,76Z", WHITE, outline=None)
    for x, y in ((22, 52), (36, 62), (56, 56), (70, 66), (28, 80), (62, 84), (46, 74), (76, 50)):
        b += rect(x - 3, y - 3, 6, 6, 1.5, "#E5EEF5", outline=None)
    b += rect(6, 4, 84, 96, 24, "none")
    b += rect(20, 48, 56, 36, 12, MINT, width=4)
    b += face(48, 62, 0.8)
    b += rect(14, 14, 8, 30, 4, WHITE, outline=None, extra='opacity="0.9"')
    b += rect(12, 0, 72, 10, 5, CREAM_DARK, width=4)  # the jar's neck under the lid
    return b


def sugar_lid():
    b = rect(3, 3, 78, 22, 10, PINK)
    for x in (18, 34, 50, 66):
        b += circle(x, 14, 3.2, WHITE, outline=None)
    b += rect(10, 6, 24, 5, 2.5, WHITE, outline=None, extra='opacity="0.5"')
    return b


# --- milk --------------------------------------------------------------------------------

def milk_carton():
    # 84 x 150: a gable-top carton, white with a sky-blue band and cow spots
    b = path("M6,44 L20,14 L64,14 L78,44Z", WHITE)                       # the gable
    b += rect(18, 4, 48, 12, 4, WHITE)                                   # the ridge
    b += rect(6, 42, 72, 104, 10, WHITE)
    b += path("M6,96 Q42,84 78,96 L78,136 Q78,146 68,146 L16,146 Q6,146 6,136Z", SKY, outline=None)
    b += path("M6,96 Q42,84 78,96", "none", SKY_DARK, 4)
    b += path("M14,54 q8,-6 16,0 q4,10 -6,12 q-12,2 -10,-12Z", CHOC, outline=None, extra='opacity="0.85"')
    b += path("M56,60 q10,-4 14,4 q0,10 -8,10 q-10,-2 -6,-14Z", CHOC, outline=None, extra='opacity="0.85"')
    b += rect(6, 42, 72, 104, 10, "none")
    b += face(42, 114, 0.9)
    b += rect(12, 50, 6, 34, 3, WHITE, outline=None)
    b += path("M6,44 L20,14 L64,14 L78,44", "none", CHOC, 5)
    return b


def milk_cap():
    return ellipse(13, 9, 11, 7, PINK, width=4) + rect(6, 4, 8, 3, 1.5, WHITE, outline=None, extra='opacity="0.6"')


# --- flour -------------------------------------------------------------------------------

def flour_bag():
    # 110 x 130: a paper sack with a crimped, folded top and a wheat ear
    top = "M12,30 L20,18 L28,28 L36,16 L44,28 L52,16 L60,28 L68,16 L76,28 L84,16 L92,28 L98,20"
    b = path(top + " L100,36 L104,112 Q104,126 90,126 L20,126 Q6,126 6,112 L10,36Z", KRAFT)
    b += path("M10,40 L100,40", "none", KRAFT_DARK, 5)
    b += path("M12,30 Q56,44 98,30 L100,36 L10,36Z", "#FFFDF6", outline=None)       # flour peeking out
    b += rect(22, 56, 66, 54, 14, WHITE, width=4)
    # a little wheat ear on the label
    b += line(36, 104, 36, 66, BUTTER_DARK, 3.5)
    for i in range(4):
        y = 70 + i * 8
        b += ellipse(31, y, 4, 6, BUTTER, BUTTER_DARK, 2, extra=f'transform="rotate(-30 31 {y})"')
        b += ellipse(41, y, 4, 6, BUTTER, BUTTER_DARK, 2, extra=f'transform="rotate(30 41 {y})"')
    b += face(64, 82, 0.85)
    b += path("M20,52 Q14,80 20,108", "none", WHITE, 5, extra='opacity="0.6"')
    b += path(top, "none", CHOC, 5)
    return b


# --- water -------------------------------------------------------------------------------

def water_bottle():
    # 70 x 140 (the cap is a piece of its own): a clear bottle of blue water
    b = rect(24, 2, 22, 22, 5, "#EAF7FD")
    b += path("M24,22 Q6,34 6,56 L6,126 Q6,138 18,138 L52,138 Q64,138 64,126 L64,56 Q64,34 46,22Z", "#EAF7FD")
    b += path("M9,62 Q22,54 35,62 Q48,70 61,62 L61,126 Q61,135 52,135 L18,135 Q9,135 9,126Z", WATER, outline=None)
    b += path("M9,62 Q22,54 35,62 Q48,70 61,62", "none", SKY_DARK, 3)
    b += rect(6, 80, 58, 34, 0, WHITE, width=4)
    b += face(35, 95, 0.8)
    for x, y, r in ((20, 124, 3), (48, 122, 4), (40, 130, 2.5)):
        b += circle(x, y, r, WHITE, outline=None, extra='opacity="0.8"')
    b += path("M24,22 Q6,34 6,56 L6,126 Q6,138 18,138 L52,138 Q64,138 64,126 L64,56 Q64,34 46,22", "none")
    b += rect(13, 44, 6, 30, 3, WHITE, outline=None, extra='opacity="0.9"')
    return b


def water_cap():
    b = rect(3, 3, 28, 18, 5, SKY_DARK)
    for x in (10, 17, 24):
        b += line(x, 7, x, 17, WHITE, 2, extra='opacity="0.6"')
    return b


# --- candy, mushroom, tomato ---------------------------------------------------------------

def candy():
    # 100 x 64: a round sweet in a twisted wrapper
    b = path("M30,32 L6,12 Q2,32 6,52Z", PINK_LIGHT)
    b += path("M70,32 L94,12 Q98,32 94,52Z", PINK_LIGHT)
    b += path("M8,22 L26,30 M8,42 L26,34 M92,22 L74,30 M92,42 L74,34", "none", PINK_DARK, 2.5)
    b += circle(50, 32, 27, PINK)
    b += path("M30,20 Q50,6 70,20 Q56,20 50,32 Q44,20 30,20Z", WHITE, outline=None, extra='opacity="0.55"')
    b += path("M26,40 Q44,58 68,46", "none", WHITE, 5, extra='opacity="0.6"')
    b += circle(50, 32, 27, "none")
    b += face(50, 32, 0.75)
    return b


def mushroom():
    # 90 x 90: a red cap with white dots on a cream stem
    b = rect(28, 44, 34, 42, 14, CREAM)
    b += face(45, 64, 0.75)
    b += path("M6,50 Q6,4 45,4 Q84,4 84,50 Q84,56 76,56 L14,56 Q6,56 6,50Z", BERRY)
    for x, y, r in ((28, 24, 7), (52, 16, 5), (66, 34, 6.5), (40, 40, 4.5), (18, 42, 4)):
        b += circle(x, y, r, WHITE, outline=None)
    b += shine(24, 14, 8, 4, rot=-20, opacity=0.5)
    return b


def tomato():
    # 90 x 84: a round red tomato with a green star of leaves
    b = path("M45,16 C72,12 86,32 86,50 C86,70 68,82 45,82 C22,82 4,70 4,50 C4,32 18,12 45,16Z", TOMATO)
    b += path("M70,34 C80,48 76,66 62,74", "none", TOMATO_DARK, 5, extra='opacity="0.7"')
    b += shine(22, 32, 8, 5, rot=-30, opacity=0.6)
    b += star(45, 18, 16, LEAF, width=4, inner=0.4)
    b += path("M45,12 Q46,4 52,2", "none", "#3E8E3E", 4)
    b += face(45, 52, 0.85)
    return b


def sparkle():
    return star(15, 16, 12, BUTTER, width=3, inner=0.45)
