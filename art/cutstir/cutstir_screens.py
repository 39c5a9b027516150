"""Pictures of the fruit-cutting screen (UI/dt_qieshuiguo) and the stirring screen (UI/dt_hunhejiaoban).

Drawn in SVG's y-down space; the layouts place them in design coordinates (y up),
see art/MANIFEST-cutstir.md.
"""

import math

import rig  # noqa: F401  (puts the shared drawing helpers on the path)
from common import (Asset, svg, f, rect, circle, ellipse, path, line, group, star, heart_path, shine,
                    CREAM, CREAM_DARK, PINK, PINK_LIGHT, PINK_DARK, MINT, MINT_LIGHT, MINT_DARK,
                    BUTTER, BUTTER_LIGHT, BUTTER_DARK, CHOC, CHOC_LIGHT, WOOD, WOOD_DARK, SKY, WHITE,
                    BERRY, LEAF, STEEL, STEEL_DARK)
import kitchen
import fruits

W, H = 640, 960
BATTER = "#FFE7A3"
BATTER_DARK = "#F2C96A"


# --- fruit cutting --------------------------------------------------------------------------

def cutting_background():
    b = kitchen.wallpaper("dots", PINK_LIGHT, WHITE)
    b += kitchen.window(420, 46, 150, 110, MINT)
    b += kitchen.clock(92, 100, 44)
    b += kitchen.bunting(10, 7, 18)
    # the fruit shelf the page of fruit stands on (design y 680)
    b += rect(-10, 276, W + 20, 30, 10, WOOD, width=6)
    b += rect(-10, 280, W + 20, 8, 4, WHITE, outline=None, extra='opacity="0.35"')
    for x in (70, 320, 570):
        b += path(f"M{x - 10},306 v34 h20 v-34Z", WOOD_DARK, width=4)
    b += kitchen.backsplash(380, 470, WHITE, BUTTER_LIGHT)
    b += kitchen.counter(450, WOOD, CREAM, PINK, 4)
    return svg(W, H, b)


def board():
    w, h = 560, 330
    b = rect(10, 18, w - 20, h - 24, 46, WOOD_DARK, outline=None, extra='opacity="0.45"')
    b += rect(6, 6, w - 20, h - 24, 46, WOOD, width=7)
    b += rect(20, 16, w - 48, 20, 10, WHITE, outline=None, extra='opacity="0.25"')
    b += circle(w - 64, 48, 16, CREAM, width=5)
    for i in range(4):
        y = 90 + i * 56
        b += path(f"M50,{y} Q{w / 2},{y - 12} {w - 80},{y + 4}", "none", WOOD_DARK, 4, extra='opacity="0.55"')
    b += path(heart_path(56, 46, 10), PINK_LIGHT, width=3)
    return svg(w, h, b)


KNIFE = 220


def knife(held):
    """Drawn along the picture's diagonal: handle top-left, tip bottom-right (the tip 134
    points from the centre). Held, it shines and wears a little star."""
    blade = "M84,66 L202,184 Q216,204 200,210 Q188,214 176,204 L54,98 Q46,88 58,80Z"
    b = path(blade, "none", CHOC, 10, extra='opacity="0.12" transform="translate(6 8)"')
    b += path(blade, STEEL, width=5)
    b += path("M92,80 L198,186", "none", WHITE, 6, extra='opacity="0.8"')
    b += path("M58,96 L180,202", "none", STEEL_DARK, 4, extra='opacity="0.6"')
    b += circle(96, 100, 5, WHITE, STEEL_DARK, 2.5)
    # the handle: a chubby pink grip with a butter collar
    b += rect(4, 38, 92, 40, 20, PINK, width=5, extra='transform="rotate(45 50 58)"')
    b += rect(18, 44, 50, 10, 5, WHITE, outline=None, extra='opacity="0.45" transform="rotate(45 50 58)"')
    b += rect(64, 56, 26, 36, 10, BUTTER, width=4, extra='transform="rotate(45 77 74)"')
    for t in (0.3, 0.62):
        x, y = 4 + t * 92, 58
        b += group(circle(x, y, 4.5, WHITE, width=2.5), "rotate(45 50 58)")
    if held:
        b += star(150, 128, 12, BUTTER, width=3, inner=0.45)
        b += star(120, 150, 7, WHITE, width=2.5, inner=0.45)
    return svg(KNIFE, KNIFE, b)


CUT_LINE_W = 48  # a fingertip wide: the knife cuts where any blade point meets this picture


def cut_line():
    """The dashes run down the middle; the rest of the width is clear."""
    w, h = CUT_LINE_W, 250
    x = (w - 10) / 2
    b = ""
    for y in range(6, h - 10, 26):
        b += rect(x, y, 10, 16, 5, WHITE, PINK_DARK, 3)
    return svg(w, h, b)


ARROW_OFF = "#EDE7E1"       # a switched-off arrow: flat, pale and clean
ARROW_OFF_LINE = "#C9BEB4"


def arrow_button(direction, pressed=False):
    from common import round_button

    def icon(cx, cy, r):
        s = r * 0.55 * (1 if direction == "r" else -1)
        d = f"M{f(cx - s * 0.5)},{f(cy - r * 0.5)} L{f(cx + s * 0.55)},{f(cy)} L{f(cx - s * 0.5)},{f(cy + r * 0.5)}"
        return path(d, "none", CHOC, r * 0.34) + path(d, "none", WHITE, r * 0.18)
    return round_button(84, 84, BUTTER, BUTTER_DARK, icon, pressed)


def arrow_button_off(direction):
    """The arrow when there is no page that way: no lip, no shine, a pale face with a
    faint arrow, so it reads as switched off rather than as a grubby button."""
    cx = cy = 42
    r = 42 - 5
    s = r * 0.55 * (1 if direction == "r" else -1)
    d = f"M{f(cx - s * 0.5)},{f(cy - r * 0.5)} L{f(cx + s * 0.55)},{f(cy)} L{f(cx - s * 0.5)},{f(cy + r * 0.5)}"
    body = circle(cx, cy, r, ARROW_OFF, ARROW_OFF_LINE, 4)
    body += path(d, "none", ARROW_OFF_LINE, r * 0.26)
    return svg(84, 84, f'<g opacity="0.8">{body}</g>')


# --- stirring -------------------------------------------------------------------------------

# bowl: rim centre (230, 70) of the 460 x 200 back picture; the front picture starts 50 higher
BW, BH = 460, 200
RX, RY, IRX, IRY = 215, 50, 196, 40
RIM_Y = 70
FRONT_H = 250
FRONT_RIM = 20


def stirring_background():
    b = kitchen.wallpaper("hearts", CREAM, PINK_LIGHT)
    b += kitchen.window(40, 120, 180, 150, PINK)
    b += kitchen.shelf(380, 250, 230, [kitchen.jar(400, 250, 54, 78, BUTTER, MINT), kitchen.jar(470, 250, 54, 64, PINK_LIGHT, PINK),
                                       kitchen.plate_stack(565, 250, 3)])
    b += kitchen.backsplash(380, 780, WHITE, MINT_LIGHT)
    b += kitchen.counter(760, WOOD, MINT_LIGHT, PINK, 4)
    # little mats the tools rest on (whisk at design (72, 190), mixer at (572, 190))
    for x in (72, 572):
        b += ellipse(x, 772, 60, 15, CREAM, width=5) + ellipse(x, 772, 42, 10, "none", PINK_LIGHT, 3)
    return svg(W, H, b)


def _bowl_body(top):
    cx = BW / 2
    return (f"M{cx - RX},{top} C{cx - RX + 6},{top + 130} {cx - 120},{top + 200} {cx},{top + 200} "
            f"C{cx + 120},{top + 200} {cx + RX - 6},{top + 130} {cx + RX},{top} "
            f"A{RX},{RY} 0 0 1 {cx - RX},{top}Z")


def bowl_back():
    cx = BW / 2
    b = ellipse(cx, RIM_Y, RX, RY, MINT_LIGHT, width=6)
    b += ellipse(cx, RIM_Y, IRX, IRY, "#A6E0CB", width=4)
    b += path(f"M{cx - IRX + 12},{RIM_Y - 2} A{IRX - 12},{IRY - 8} 0 0 1 {cx + IRX - 12},{RIM_Y - 2}", "none", WHITE, 6,
              extra='opacity="0.5"')
    return svg(BW, BH, b)


def bowl_front():
    cx = BW / 2
    top = FRONT_RIM
    b = ellipse(cx, top + 212, 160, 18, CHOC, outline=None, extra='opacity="0.18"')
    b += ellipse(cx, top + 198, 96, 16, MINT_DARK, width=5)
    b += path(_bowl_body(top), MINT, width=7)
    band = (f"M{cx - RX + 16},{top + 56} Q{cx},{top + 124} {cx + RX - 16},{top + 56} "
            f"L{cx + RX - 32},{top + 92} Q{cx},{top + 160} {cx - RX + 32},{top + 92}Z")
    b += path(band, PINK, width=4)
    for i in range(7):
        t = (i + 0.5) / 7
        x = cx - RX + 34 + t * (2 * RX - 68)
        y = top + 78 + 52 * math.sin(math.pi * t)
        b += path(heart_path(x, y, 6), WHITE, outline=None)
    b += path(f"M{cx - RX + 40},{top + 40} Q{cx - RX + 60},{top + 120} {cx - 110},{top + 160}", "none", WHITE, 10,
              extra='opacity="0.45"')
    b += path(f"M{cx - RX},{top} A{RX},{RY} 0 0 0 {cx + RX},{top}", "none", MINT_LIGHT, 14)
    b += path(f"M{cx - RX},{top} A{RX},{RY} 0 0 0 {cx + RX},{top}", "none", CHOC, 5)
    b += path(f"M{cx - IRX},{top} A{IRX},{IRY} 0 0 0 {cx + IRX},{top}", "none", CHOC, 4)
    return svg(BW, FRONT_H, b)


def stir_something():
    """What the pouring screen left in the bowl, not stirred yet: milk round a flour heap, an egg, sugar."""
    w, h = 380, 90
    b = ellipse(190, 48, 184, 36, "#FFF3DC", outline=None)
    b += path("M96,62 Q130,16 186,14 Q250,18 276,62 Q186,80 96,62Z", "#FFFDF7", "#E2C9A0", 4)
    b += path("M140,40 Q170,24 206,26", "none", WHITE, 7, extra='opacity="0.9"')
    b += path("M200,44 Q198,30 218,30 Q236,22 252,32 Q270,32 266,46 Q268,60 248,60 Q228,66 212,58 Q196,58 200,44Z",
              "#FFFDF7", "#F1E3C8", 3)
    b += circle(232, 44, 12, "#FFC23D", BUTTER_DARK, 3) + shine(228, 40, 4, 3, opacity=0.8)
    for i, (x, y) in enumerate(((120, 56), (150, 62), (290, 56), (310, 46), (80, 50), (330, 60))):
        b += rect(x - 4, y - 4, 8, 8, 2, WHITE, "#BFD9E6", 2, extra=f'transform="rotate({i * 31} {x} {y})"')
    defs = f'<clipPath id="in"><ellipse cx="190" cy="48" rx="186" ry="38"/></clipPath>'
    return svg(w, h, f'<g clip-path="url(#in)">{b}</g>', defs)


def assets():
    g5, g6, gf = "UI/dt_qieshuiguo", "UI/dt_hunhejiaoban", "UI/dt_shuiguo"
    out = [
        Asset(f"{g5}/qieshuiguo_bg.png", cutting_background(), W, H, "fruit-cutting backdrop: fruit shelf at design y 680, counter below", g5),
        Asset(f"{g5}/ui_zhenban.png", board(), 560, 330, "the wooden chopping board", g5),
        Asset(f"{g5}/ui_item_dao.png", knife(False), KNIFE, KNIFE, "the knife lying (handle top-left, tip bottom-right)", g5),
        Asset(f"{g5}/ani_item_dao.png", knife(True), KNIFE, KNIFE, "the knife held: the same with a glint", g5),
        Asset(f"{g5}/ui_xian.png", cut_line(), CUT_LINE_W, 250, "a dashed cut line down the middle of a clear fingertip-wide strip (faint, blinks where to cut)", g5),
        Asset(f"{g5}/btn_zuo.png", arrow_button("l"), 84, 84, "page arrow left", g5),
        Asset(f"{g5}/btn_zuo_p.png", arrow_button("l", True), 84, 84, "page arrow left, pressed", g5),
        Asset(f"{g5}/btn_you.png", arrow_button("r"), 84, 84, "page arrow right", g5),
        Asset(f"{g5}/btn_you_p.png", arrow_button("r", True), 84, 84, "page arrow right, pressed", g5),
        Asset(f"{g5}/btn_zuo_d.png", arrow_button_off("l"), 84, 84, "page arrow left, switched off (first page)", g5),
        Asset(f"{g5}/btn_you_d.png", arrow_button_off("r"), 84, 84, "page arrow right, switched off (last page)", g5),
        Asset(f"{g6}/hunhejiaoban_bg.png", stirring_background(), W, H, "stirring backdrop: counter top at design y 200, tool mats at (72, 190) and (572, 190)", g6),
        Asset(f"{g6}/wan_hou.png", bowl_back(), BW, BH, "the stirring bowl's rim and inside (rim centre 70 below the top)", g6),
        Asset(f"{g6}/wan_qian.png", bowl_front(), BW, FRONT_H, "the stirring bowl's front wall (rim centre 20 below the top)", g6),
        Asset(f"{g6}/wan_weijiaoban.png", stir_something(), 380, 90, "the bowl's content before stirring", g6),
    ]
    for fr in fruits.FRUITS:
        k = fr.key
        out += [
            Asset(f"{gf}/ani_shuiguo_{k}_01.png", fruits.whole(fr), fruits.S, fruits.S, f"{fr.name}, whole", gf),
            Asset(f"{gf}/ani_shuiguo_{k}_02.png", fruits.piece(fr, "l"), fruits.S, fruits.S, f"{fr.name}, left piece", gf),
            Asset(f"{gf}/ani_shuiguo_{k}_03.png", fruits.piece(fr, "m"), fruits.S, fruits.S, f"{fr.name}, middle piece", gf),
            Asset(f"{gf}/ani_shuiguo_{k}_04.png", fruits.piece(fr, "r"), fruits.S, fruits.S, f"{fr.name}, right piece", gf),
        ]
        cut_name = "hunhe_shuiguo_boluo .png" if k == "boluo" else f"hunhe_shuiguo_{k}.png"
        drop_name = "shuiguo_kuai_tizi.png" if k == "qingti" else f"shuiguo_kuai_{k}.png"
        out += [
            Asset(f"{g6}/{cut_name}", fruits.mix(fr), fruits.MIX_W, fruits.MIX_H, f"{fr.name} cut up in the bowl", g6),
            Asset(f"{g6}/{drop_name}", fruits.chunk(fr), 60, 60, f"a chunk of {fr.name} falling in", g6),
        ]
    return out
