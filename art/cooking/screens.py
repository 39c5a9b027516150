"""Pictures of the fridge desk (UI/dt_bingxiang) and the pouring screen (UI/dt_daoliao).

The art is drawn in SVG's y-down space on the 640 x 960 canvas; the design coordinates
in art/MANIFEST-cooking.md are y-up (y_design = 960 - y_svg).
"""

import math

import rig  # noqa: F401  (puts the shared drawing helpers on the path)
from common import (Asset, svg, f, rect, circle, ellipse, path, line, group, star, heart_path, shine,
                    CREAM, CREAM_DARK, PINK, PINK_LIGHT, PINK_DARK, MINT, MINT_LIGHT, MINT_DARK,
                    BUTTER, BUTTER_LIGHT, BUTTER_DARK, CHOC, CHOC_LIGHT, WOOD, WOOD_DARK, SKY, WHITE,
                    BERRY, LEAF, STEEL, STEEL_DARK)
import kitchen
import pose_preview

W, H = 640, 960
FRIDGE_IN = "#F2FBFF"
BOWL_IN = "#A6E0CB"

# fridge cabinet (y down): x 80..560, y 110..580; inside x 106..534, y 134..556; shelf at y 348
FX0, FX1, FY0, FY1 = 80, 560, 110, 580
IX0, IX1, IY0, IY1 = 106, 534, 134, 556
SHELF_Y = 348
DESK_Y = 586          # back edge of the desk top
DESK_LINE = 738       # where the items stand (design y 222)

# bowl (y down): rim centre (320, 455), radii 212 x 54, inside 194 x 44, bottom at 630
BX, BY, BRX, BRY, IRX, IRY, BBOT = 320, 455, 212, 54, 194, 44, 630


def _gingham(x, y, w, h, col, size=32):
    out = rect(x, y, w, h, 0, WHITE, outline=None)
    for i in range(int(w // size) + 1):
        if i % 2 == 0:
            out += f'<rect x="{f(x + i * size)}" y="{f(y)}" width="{size}" height="{f(h)}" fill="{col}" opacity="0.45"/>'
    for j in range(int(h // size) + 1):
        if j % 2 == 0:
            out += f'<rect x="{f(x)}" y="{f(y + j * size)}" width="{f(w)}" height="{size}" fill="{col}" opacity="0.45"/>'
    return out


# --- fridge desk -------------------------------------------------------------------------------

def _fridge_cabinet():
    b = rect(FX0 + 10, FY0 + 14, FX1 - FX0, FY1 - FY0, 34, CHOC, outline=None, extra='opacity="0.15"')
    b += rect(FX0, FY0, FX1 - FX0, FY1 - FY0, 34, MINT, width=7)
    b += rect(IX0, IY0, IX1 - IX0, IY1 - IY0, 20, FRIDGE_IN, width=5)
    # a soft light from the lamp at the top and faint back-wall ribs
    b += ellipse(320, IY0 + 8, 150, 40, BUTTER_LIGHT, outline=None, extra='opacity="0.5"')
    for x in range(IX0 + 40, IX1 - 20, 48):
        b += line(x, IY0 + 40, x, IY1 - 16, "#DDEFF6", 4)
    b += rect(290, IY0 + 2, 60, 12, 6, BUTTER, width=3)
    # the glass shelf
    b += rect(IX0 - 2, SHELF_Y - 6, IX1 - IX0 + 4, 14, 6, SKY, width=4, extra='fill-opacity="0.9"')
    b += rect(IX0 + 10, SHELF_Y - 3, 120, 4, 2, WHITE, outline=None, extra='opacity="0.8"')
    # crisper lip at the bottom
    b += rect(IX0 + 6, IY1 - 20, IX1 - IX0 - 12, 16, 8, MINT_LIGHT, width=4)
    b += rect(IX0, IY0, IX1 - IX0, IY1 - IY0, 20, "none", CHOC, 5)
    return b


def _desk():
    b = rect(-10, DESK_Y, W + 20, 182, 0, WOOD, width=6)
    for y in (DESK_Y + 44, DESK_Y + 96, DESK_Y + 146):
        b += line(0, y, W, y, WOOD_DARK, 3, extra='opacity="0.5"')
    b += rect(-10, DESK_Y, W + 20, 14, 0, WOOD_DARK, outline=None, extra='opacity="0.5"')
    # a cream placemat with a pink scalloped edge under the five spots
    mat = rect(18, 616, 604, 136, 26, CREAM, width=5)
    mat += rect(30, 628, 580, 112, 18, "none", PINK_LIGHT, 4, extra='stroke-dasharray="10 9"')
    b += mat
    b += rect(-10, 762, W + 20, 26, 10, WOOD_DARK, width=6)
    b += rect(-10, 784, W + 20, 190, 0, CREAM, width=6)
    for i in range(3):
        x = 14 + i * 212
        b += rect(x, 806, 188, 170, 18, "none", CREAM_DARK, 5)
        b += circle(x + (164 if i % 2 == 0 else 24), 856, 9, PINK, width=4)
    return b


def fridge_background():
    b = kitchen.wallpaper("hearts", CREAM, PINK_LIGHT)
    b += rect(-10, 560, W + 20, 40, 0, MINT_LIGHT, outline=None, extra='opacity="0.7"')
    b += _fridge_cabinet()
    # little things standing on the fridge
    b += kitchen.plant(120, FY0 + 2)
    b += _desk()
    return svg(W, H, b)


def _door(x, w, side):
    """One closed door (y down, 0..482); side 'l' has its hinge on the left."""
    b = path(_door_path(x, w, side), MINT, width=7)
    b += rect(x + 18, 20, w - 36, 442, 22, "none", MINT_DARK, 4, extra='opacity="0.7"')
    hx = x + w - 30 if side == "l" else x + 16
    b += rect(hx, 150, 14, 170, 7, WHITE, width=4)
    b += rect(hx + 3, 160, 4, 60, 2, MINT_LIGHT, outline=None)
    if side == "l":
        b += rect(x + 24, 26, 14, 160, 7, WHITE, outline=None, extra='opacity="0.45"')
    return b


def _door_path(x, w, side):
    r = 34
    if side == "l":
        return (f"M{x + r},3 L{x + w},3 L{x + w},479 L{x + r},479 Q{x + 3},479 {x + 3},{479 - r} "
                f"L{x + 3},{3 + r} Q{x + 3},3 {x + r},3Z")
    return (f"M{x},3 L{x + w - r},3 Q{x + w - 3},3 {x + w - 3},{3 + r} L{x + w - 3},{479 - r} "
            f"Q{x + w - 3},479 {x + w - r},479 L{x},479Z")


def fridge_closed():
    w = 492
    b = rect(8, 12, w - 8, 474, 34, CHOC, outline=None, extra='opacity="0.15"')
    b += _door(0, 246, "l") + _door(246, 246, "r")
    # magnets and a child's drawing of a cake
    b += star(70, 80, 26, BUTTER, width=4)
    b += path(heart_path(420, 84, 22), PINK, width=4)
    # They keep off the door rows 186..237 and 362..440: on a tall screen some of those rows are
    # repeated to make the fridge taller, and on a wide one the rows just above a seam are drawn
    # over by the band below (art/drawings/scenery.py), so they must hold nothing but door.
    dy = -42
    b += rect(48, 290 + dy, 110, 104, 8, WHITE, width=4, extra=f'transform="rotate(-6 103 {342 + dy})"')
    b += group(rect(72, 340 + dy, 62, 34, 8, PINK_LIGHT, width=3) + rect(80, 318 + dy, 46, 24, 8, CREAM, width=3)
               + circle(103, 312 + dy, 7, BERRY, width=3) + line(92, 300 + dy, 92, 290 + dy, CHOC, 3)
               + path(f"M92,{290 + dy} q-4,-6 0,-10 q4,4 0,10", BUTTER_DARK, outline=None),
               f"rotate(-6 103 {342 + dy})")
    b += circle(103, 294 + dy, 9, MINT_DARK, width=3)
    for k in range(5):
        a = math.radians(k * 72 - 90)
        b += circle(380 + 15 * math.cos(a), 326 + 15 * math.sin(a), 11, PINK_LIGHT, width=3.5)
    b += circle(380, 326, 9, BUTTER, width=3.5)
    b += rect(330, 112, 120, 36, 12, BUTTER_LIGHT, width=4)
    for i in range(4):
        b += circle(352 + i * 25, 130, 6, (PINK, MINT, BUTTER_DARK, PINK_LIGHT)[i], width=2)
    return svg(w, 482, b)


def _open_door(side):
    """The inside of a door swung open, seen almost edge-on (y down inside a 640 x 500 picture)."""
    if side == "l":
        hinge, outer = 82, 6
    else:
        hinge, outer = 558, 634
    d = f"M{hinge},16 L{outer},2 L{outer},498 L{hinge},484Z"
    b = path(d, MINT, width=7)
    inner = 0.2 if side == "l" else -0.2
    ix0 = hinge + (outer - hinge) * 0.16
    ix1 = hinge + (outer - hinge) * 0.86
    b += path(f"M{f(ix0)},34 L{f(ix1)},26 L{f(ix1)},474 L{f(ix0)},466Z", MINT_LIGHT, width=4)
    del inner
    for y0, items in ((150, (PINK, BUTTER)), (330, (BERRY, SKY))):
        # bottles standing on the door rail
        for k, col in enumerate(items):
            t = 0.3 + k * 0.36
            x = hinge + (outer - hinge) * t
            b += rect(x - 9, y0 - 66, 18, 66, 6, col, width=3)
            b += rect(x - 5, y0 - 78, 10, 14, 3, WHITE, width=3)
        b += path(f"M{f(ix0)},{y0 - 4} L{f(ix1)},{y0 - 6} L{f(ix1)},{y0 + 14} L{f(ix0)},{y0 + 12}Z", WHITE, width=4)
    return b


def fridge_open():
    return svg(W, 500, _open_door("l") + _open_door("r"))


def progress_back():
    b = rect(44, 16, 290, 34, 17, CHOC, outline=None, extra='opacity="0.15"')
    b += rect(40, 12, 292, 40, 20, CREAM, width=5)
    b += rect(46, 17, 280, 30, 15, CREAM_DARK, outline=None)
    b += circle(34, 32, 28, PINK, width=5)
    # a cupcake badge
    b += path("M22,34 L46,34 L42,50 L26,50Z", BUTTER, width=3)
    b += path("M20,36 Q18,24 28,24 Q30,14 38,18 Q48,18 48,36Z", WHITE, width=3)
    b += circle(35, 15, 5, BERRY, width=2.5)
    return svg(340, 64, b)


def progress_fill():
    w, h = 276, 30
    stripes = "".join(f'<path d="M{x},0 l14,0 l-22,{h} l-14,0Z" fill="{WHITE}" opacity="0.45"/>'
                      for x in range(0, w + 30, 28))
    defs = f'<clipPath id="c"><rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="14"/></clipPath>'
    b = f'<g clip-path="url(#c)"><rect width="{w}" height="{h}" fill="{PINK}"/>{stripes}' \
        f'<rect x="8" y="4" width="{w - 16}" height="7" rx="3.5" fill="{WHITE}" opacity="0.5"/>' \
        f'<rect y="{h - 7}" width="{w}" height="7" fill="{PINK_DARK}" opacity="0.5"/></g>'
    return svg(w, h, b, defs)


def spot(sk, margin=6):
    """An outlined spot the shape of the ingredient: a soft dent in the mat with a white rim."""
    body, w, h = pose_preview.setup_svg(sk, margin)
    defs = ('<filter id="s" x="-10%" y="-10%" width="120%" height="120%">'
            '<feMorphology in="SourceAlpha" operator="dilate" radius="3" result="big"/>'
            '<feMorphology in="SourceAlpha" operator="erode" radius="1" result="small"/>'
            f'<feFlood flood-color="{CHOC_LIGHT}" flood-opacity="0.75" result="w"/><feComposite in="w" in2="big" operator="in" result="rim"/>'
            f'<feFlood flood-color="{CREAM_DARK}" result="c"/>'
            '<feComposite in="c" in2="small" operator="in" result="fill"/>'
            '<feMerge><feMergeNode in="rim"/><feMergeNode in="fill"/></feMerge></filter>')
    return svg(w, h, f'<g filter="url(#s)">{body}</g>', defs), w, h


# --- pouring screen ----------------------------------------------------------------------------

def _bowl_body():
    return (f"M{BX - BRX},{BY} C{BX - BRX + 6},{BY + 120} {BX - 120},{BBOT} {BX},{BBOT} "
            f"C{BX + 120},{BBOT} {BX + BRX - 6},{BY + 120} {BX + BRX},{BY} "
            f"A{BRX},{BRY} 0 0 1 {BX - BRX},{BY}Z")


def _bowl_front_wall():
    # the body plus the lower half of the rim: everything in front of the bowl's inside
    b = path(_bowl_body(), MINT, width=7)
    # a pink band with white dots round the belly
    band = (f"M{BX - BRX + 14},{BY + 52} Q{BX},{BY + 118} {BX + BRX - 14},{BY + 52} "
            f"L{BX + BRX - 30},{BY + 86} Q{BX},{BY + 150} {BX - BRX + 30},{BY + 86}Z")
    b += path(band, PINK, width=4)
    for i in range(7):
        t = (i + 0.5) / 7
        x = BX - BRX + 30 + t * (2 * BRX - 60)
        y = BY + 72 + 50 * math.sin(math.pi * t)
        b += circle(x, y, 5, WHITE, outline=None)
    b += path(f"M{BX - BRX + 40},{BY + 40} Q{BX - BRX + 60},{BY + 110} {BX - 110},{BY + 150}", "none", WHITE, 10,
              extra='opacity="0.45"')
    # the front half of the rim
    b += path(f"M{BX - BRX},{BY} A{BRX},{BRY} 0 0 0 {BX + BRX},{BY}", "none", MINT_LIGHT, 14)
    b += path(f"M{BX - BRX},{BY} A{BRX},{BRY} 0 0 0 {BX + BRX},{BY}", "none", CHOC, 5)
    b += path(f"M{BX - IRX},{BY} A{IRX},{IRY} 0 0 0 {BX + IRX},{BY}", "none", CHOC, 4)
    return b


def _bowl_back():
    b = ellipse(BX, BBOT + 6, 150, 18, CHOC, outline=None, extra='opacity="0.18"')
    b += ellipse(BX, BBOT - 2, 90, 14, MINT_DARK, width=5)
    b += ellipse(BX, BY, BRX, BRY, MINT_LIGHT, width=6)
    b += ellipse(BX, BY, IRX, IRY, BOWL_IN, width=4)
    b += path(f"M{BX - IRX + 10},{BY - 4} A{IRX - 10},{IRY - 8} 0 0 1 {BX + IRX - 10},{BY - 4}", "none", WHITE, 6,
              extra='opacity="0.5"')
    return b


def pouring_background():
    b = kitchen.wallpaper("diamonds", CREAM, MINT_LIGHT)
    b += kitchen.window(210, 150, 220, 160, PINK)
    b += kitchen.shelf(16, 300, 150, [kitchen.jar(30, 300, 46, 66, BUTTER, PINK), kitchen.jar(96, 300, 52, 84, PINK_LIGHT, MINT)])
    b += kitchen.shelf(474, 300, 150, [kitchen.plate_stack(520, 300, 3), kitchen.jar(570, 300, 40, 60, MINT, BUTTER)])
    b += kitchen.utensil_rail(470, 626, 120)
    b += kitchen.clock(80, 170, 46)
    b += kitchen.backsplash(360, 500, WHITE, PINK_LIGHT)
    # the table with a pink gingham cloth
    b += rect(-10, 492, W + 20, 480, 0, WHITE, width=6)
    b += _gingham(-10, 496, W + 20, 470, PINK_LIGHT)
    b += rect(-10, 492, W + 20, 10, 0, PINK, outline=None, extra='opacity="0.5"')
    b += _bowl_back() + _bowl_front_wall()
    return svg(W, H, b)


def bowl_front():
    # 440 x 190 picture centred on design (320, 440): x 100..540, y_svg 425..615
    return svg(440, 190, group(_bowl_front_wall(), "translate(-100 -425)"))


def _content(body):
    """A bowl-content layer: 400 x 130, centred on the rim (design (320, 505)), clipped to the inside."""
    cx, cy = 200, 65
    defs = f'<clipPath id="in"><ellipse cx="{cx}" cy="{cy + 2}" rx="{IRX - 4}" ry="{IRY - 2}"/></clipPath>'
    return svg(400, 130, f'<g clip-path="url(#in)">{body}</g>', defs)


def content_flour():
    b = ellipse(200, 100, 200, 56, "#FFF6E2", outline=None)
    b += path("M70,100 Q120,36 200,32 Q290,36 330,100Z", "#FFFDF7", "#E2C9A0", 4)
    b += path("M130,70 Q170,44 210,46", "none", WHITE, 8, extra='opacity="0.9"')
    for x, y in ((110, 92), (250, 80), (300, 94), (170, 86), (220, 62)):
        b += circle(x, y, 3, CREAM_DARK, outline=None)
    return _content(b)


def content_sugar():
    b = ""
    for i, (x, y) in enumerate(((180, 48), (200, 56), (224, 50), (160, 64), (246, 64), (210, 70), (186, 74),
                                (236, 78), (140, 78), (264, 84), (120, 92), (286, 92), (200, 42))):
        b += rect(x - 5, y - 5, 10, 10, 2, WHITE, "#BFD9E6", 2, extra=f'transform="rotate({(i * 37) % 90} {x} {y})"')
    for x, y, s in ((176, 40, 7), (250, 56, 6), (132, 72, 5), (292, 80, 6)):
        b += star(x, y, s, BUTTER_LIGHT, outline=None, inner=0.35)
    return _content(b)


def content_milk():
    island = "M120,96 Q150,48 200,46 Q258,48 286,96 Q200,118 120,96Z"
    b = path(f"M0,20 H400 V130 H0Z {island}", "#FFF3DC", outline=None, extra='fill-rule="evenodd"')
    b += path(island, "none", "#E2C9A0", 4)
    b += path("M40,60 Q90,44 140,58", "none", WHITE, 6, extra='opacity="0.9"')
    b += path("M270,112 Q320,100 360,84", "none", WHITE, 5, extra='opacity="0.8"')
    return _content(b)


def content_water():
    b = ""
    for cx, cy, rx, ry in ((90, 88, 40, 10), (310, 92, 46, 11), (200, 112, 60, 10)):
        b += ellipse(cx, cy, rx, ry, "none", "#9ED8F2", 4, extra='opacity="0.9"')
        b += ellipse(cx, cy, rx * 0.55, ry * 0.5, "none", WHITE, 3, extra='opacity="0.9"')
    b += ellipse(200, 90, 196, 50, "#BFE7F5", outline=None, extra='opacity="0.25"')
    for x, y in ((60, 70), (340, 70), (150, 104)):
        b += circle(x, y, 4, WHITE, outline=None)
    return _content(b)


def content_egg():
    b = path("M150,72 Q146,50 176,50 Q196,36 222,48 Q256,46 254,70 Q262,92 230,94 Q200,104 172,94 Q144,94 150,72Z",
             "#FFFDF7", "#F1E3C8", 4)
    b += circle(202, 70, 20, "#FFC23D", BUTTER_DARK, 4) + shine(195, 63, 7, 4, opacity=0.8)
    return _content(b)


def assets():
    g3, g4 = "UI/dt_bingxiang", "UI/dt_daoliao"
    out = [
        Asset("UI/dt_bingxiang/bingxiang_bg.jpg", fridge_background(), W, H, "fridge desk backdrop", g3),
        Asset("UI/dt_bingxiang/bingxiang_men_guan.png", fridge_closed(), 492, 482, "closed fridge doors", g3),
        Asset("UI/dt_bingxiang/bingxiang_men_kai.png", fridge_open(), 640, 500, "open fridge doors", g3),
        Asset("UI/dt_bingxiang/jindutiao_di.png", progress_back(), 340, 64, "progress bar frame", g3),
        Asset("UI/dt_bingxiang/jindutiao.png", progress_fill(), 276, 30, "progress bar fill", g3),
        Asset("UI/dt_daoliao/daoliao_bg.jpg", pouring_background(), W, H, "pouring backdrop", g4),
        Asset("UI/dt_daoliao/wan_qian.png", bowl_front(), 440, 190, "front of the bowl", g4),
        Asset("UI/dt_daoliao/wan_mianfen.png", content_flour(), 400, 130, "flour in the bowl", g4),
        Asset("UI/dt_daoliao/wan_tang.png", content_sugar(), 400, 130, "sugar in the bowl", g4),
        Asset("UI/dt_daoliao/wan_niunai.png", content_milk(), 400, 130, "milk in the bowl", g4),
        Asset("UI/dt_daoliao/wan_shui.png", content_water(), 400, 130, "water in the bowl", g4),
        Asset("UI/dt_daoliao/wan_jidan.png", content_egg(), 400, 130, "egg in the bowl", g4),
    ]
    import ingredients
    for kind, sk in zip(ingredients.kinds(), ingredients.skeletons()):
        if kind.kind_id <= 5:
            text, w, h = spot(sk)
            out.append(Asset(f"UI/dt_bingxiang/ying_{kind.key}.png", text, w, h, f"spot for the {kind.key}", g3))
    return out
