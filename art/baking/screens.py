"""Pictures of the mould choice (UI/dt_muju), the oven (UI/dt_kaoxiang) and the plate
choice (UI/dt_tuopan), and the two particle effects of these screens.

Drawn in SVG's y-down space on the 640 x 960 canvas; the design coordinates in
art/MANIFEST-baking.md are y-up (y_design = 960 - y_svg).
"""

import math

import common  # noqa: F401
from common import (Asset, svg, f, rect, circle, ellipse, path, line, star, heart_path, shine,
                    CREAM, CREAM_DARK, PINK, PINK_LIGHT, PINK_DARK, MINT, MINT_LIGHT, MINT_DARK,
                    BUTTER, BUTTER_LIGHT, BUTTER_DARK, CHOC, CHOC_LIGHT, WOOD, WOOD_DARK, STEEL, STEEL_DARK, SKY,
                    WHITE, BERRY)
import kitchen
import bakeware
from particle_plist import emitter, colour

W, H = 640, 960

# oven (y down): body x 140..500, y 150..600; cavity x 200..440, y 268..520; door 260 x 280 at (320, 394)
OX0, OX1, OY0, OY1 = 140, 500, 150, 600
CX0, CX1, CY0, CY1 = 200, 440, 268, 520
DOOR_W, DOOR_H = 272, 286
DOOR_CX, DOOR_CY = 320, 394
TOP_Y = 600           # back edge of the counter top
FRONT_Y = 790         # front edge of the counter top


def _counter_top(y0, y1, top=WOOD, edge=WOOD_DARK):
    b = rect(-10, y0, W + 20, y1 - y0, 0, top, width=6)
    for y in range(y0 + 40, y1 - 10, 48):
        b += line(0, y, W, y, edge, 3, extra='opacity="0.35"')
    b += rect(-10, y1, W + 20, 24, 10, edge, width=6)
    b += rect(-10, y1 + 20, W + 20, H - y1, 0, CREAM, width=6)
    for i in range(3):
        x = 14 + i * 212
        b += rect(x, y1 + 44, 188, H - y1, 18, "none", CREAM_DARK, 5)
        b += circle(x + (164 if i % 2 == 0 else 24), y1 + 94, 9, PINK, width=4)
    return b


# --- mould choice --------------------------------------------------------------------------------

def mould_background():
    b = kitchen.wallpaper("stripes", BUTTER_LIGHT, CREAM)
    # a wide pantry shelf the moulds stand on (plank top at y 280)
    b += rect(20, 96, 600, 200, 26, WOOD, width=7)
    b += rect(38, 114, 564, 168, 16, CREAM, width=5)
    for x in range(60, 600, 44):
        b += line(x, 118, x, 278, CREAM_DARK, 3, extra='opacity="0.6"')
    b += kitchen.bunting(100, 9, 18)
    b += rect(10, 280, 620, 22, 8, WOOD, width=6)
    for bx in (60, 566):
        b += path(f"M{bx},302 v30 h18Z", WOOD_DARK, width=4)
    b += kitchen.window(220, 360, 200, 150, MINT)
    b += kitchen.clock(90, 430, 46) + kitchen.plant(548, 538)  # on the backsplash's top edge, clear of the counter band
    b += kitchen.backsplash(540, 600, WHITE, PINK_LIGHT)
    b += _counter_top(TOP_Y, FRONT_Y)
    # a baking sheet with a dashed outline where the mould goes (centre (320, 630) y down)
    b += rect(150, 546, 340, 176, 26, STEEL, width=6)
    b += rect(166, 560, 308, 148, 18, "none", WHITE, 4, extra='opacity="0.7"')
    b += ellipse(320, 650, 128, 54, "none", CHOC_LIGHT, 4, extra='stroke-dasharray="12 10" opacity="0.8"')
    return svg(W, H, b)


# --- oven ----------------------------------------------------------------------------------------

def oven_background():
    b = kitchen.wallpaper("diamonds", PINK_LIGHT, WHITE)
    b += kitchen.utensil_rail(24, 128, 190)
    b += kitchen.clock(572, 250, 44)
    b += kitchen.backsplash(420, TOP_Y, WHITE, MINT_LIGHT)
    b += _counter_top(TOP_Y, FRONT_Y)
    # the oven body standing on the counter
    b += rect(OX0 + 10, OY0 + 12, OX1 - OX0, OY1 - OY0, 30, CHOC, outline=None, extra='opacity="0.15"')
    b += rect(OX0, OY0, OX1 - OX0, OY1 - OY0, 30, STEEL, width=7)
    b += rect(OX0, OY0, OX1 - OX0, 84, 30, PINK, width=7)
    b += rect(OX0 + 4, OY0 + 60, OX1 - OX0 - 8, 22, 0, PINK, outline=None)
    b += line(OX0, OY0 + 84, OX1, OY0 + 84, CHOC, 6)
    for kx in (OX0 + 46, OX0 + 102):
        b += circle(kx, OY0 + 42, 17, WHITE, width=5) + line(kx, OY0 + 42, kx + 8, OY0 + 29, CHOC, 5)
    # a little dial window and a lamp
    b += rect(OX1 - 150, OY0 + 22, 84, 40, 12, "#FFF7E6", width=5)
    for i in range(5):
        b += line(OX1 - 140 + i * 16, OY0 + 30, OX1 - 140 + i * 16, OY0 + 40, CHOC_LIGHT, 3)
    b += line(OX1 - 108, OY0 + 54, OX1 - 96, OY0 + 32, BERRY, 4)
    b += circle(OX1 - 36, OY0 + 42, 12, BUTTER, width=4)
    # the cavity behind the door: warm dark inside, a rack and a light
    b += rect(CX0 - 14, CY0 - 14, CX1 - CX0 + 28, CY1 - CY0 + 28, 20, STEEL_DARK, width=6)
    defs = ('<linearGradient id="cav" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#7A4A38"/><stop offset="1" stop-color="#9C6248"/></linearGradient>')
    b += rect(CX0, CY0, CX1 - CX0, CY1 - CY0, 14, "url(#cav)", width=5)
    b += path(f"M{CX0 + 30},{CY1 - 40} L{CX1 - 30},{CY1 - 40} L{CX1 - 10},{CY1 - 6} L{CX0 + 10},{CY1 - 6}Z",
              "#8A5541", outline=None)
    for i in range(7):
        x = CX0 + 40 + i * 27
        b += line(x, CY1 - 40, x - (3 - i) * 6, CY1 - 8, STEEL_DARK, 3)
    b += line(CX0 + 30, CY1 - 40, CX1 - 30, CY1 - 40, STEEL, 5)
    b += line(CX0 + 10, CY1 - 8, CX1 - 10, CY1 - 8, STEEL, 5)
    b += path(f"M{CX0 + 20},{CY0 + 24} h{CX1 - CX0 - 40}", "none", "#F2A25C", 6, extra='opacity="0.7"')
    b += circle(CX1 - 26, CY0 + 22, 8, BUTTER_LIGHT, outline=None, extra='opacity="0.8"')
    # feet and the bottom drawer
    b += rect(OX0 + 40, 540, OX1 - OX0 - 80, 40, 12, STEEL, width=5)
    b += rect(290, 552, 60, 14, 7, WHITE, width=4)
    b += rect(OX0 + 24, OY1 - 6, 56, 20, 8, CHOC_LIGHT, width=4) + rect(OX1 - 80, OY1 - 6, 56, 20, 8, CHOC_LIGHT, width=4)
    return svg(W, H, b, defs)


def _door_frame(w, h, glass_opacity):
    # the frame is a ring, so the oven's inside shows through the glass
    ring = (f"M28,4 H{w - 28} Q{w - 4},4 {w - 4},28 V{h - 28} Q{w - 4},{h - 4} {w - 28},{h - 4} H28 "
            f"Q4,{h - 4} 4,{h - 28} V28 Q4,4 28,4Z M42,46 H{w - 42} Q{w - 26},46 {w - 26},62 V{h - 42} "
            f"Q{w - 26},{h - 26} {w - 42},{h - 26} H42 Q26,{h - 26} 26,{h - 42} V62 Q26,46 42,46Z")
    b = path(ring, PINK, width=6, extra='fill-rule="evenodd"')
    b += rect(26, 46, w - 52, h - 72, 16, SKY, width=5, extra=f'fill-opacity="{glass_opacity}"')
    b += path(f"M40,{h - 40} L{w * 0.42},60 L{w * 0.56},60 L60,{h - 40}Z", WHITE, outline=None, extra='opacity="0.35"')
    b += path(f"M{w * 0.62},{h - 40} L{w - 50},{h * 0.45} L{w - 44},{h * 0.52} L{w * 0.68},{h - 40}Z", WHITE,
              outline=None, extra='opacity="0.25"')
    # the handle bar across the top
    b += rect(w * 0.18, 14, w * 0.64, 20, 10, WHITE, width=5)
    b += rect(w * 0.18 + 8, 18, w * 0.2, 5, 2.5, PINK_LIGHT, outline=None)
    return b


def door_closed():
    return svg(DOOR_W, DOOR_H, _door_frame(DOOR_W, DOOR_H, 0.35))


OPEN_W, OPEN_H = 380, 120


def door_open():
    """The door swung down on its bottom hinge, seen from above: its inside faces the player."""
    b = path(f"M70,6 L{OPEN_W - 70},6 L{OPEN_W - 6},{OPEN_H - 14} L6,{OPEN_H - 14}Z", PINK, width=6)
    b += path(f"M92,20 L{OPEN_W - 92},20 L{OPEN_W - 40},{OPEN_H - 30} L40,{OPEN_H - 30}Z", SKY, width=5,
              extra='fill-opacity="0.6"')
    b += path(f"M120,26 L170,26 L110,{OPEN_H - 36} L70,{OPEN_H - 36}Z", WHITE, outline=None, extra='opacity="0.35"')
    b += rect(96, OPEN_H - 20, OPEN_W - 192, 14, 7, WHITE, width=4)
    return svg(OPEN_W, OPEN_H, b)


def glow():
    """The red warmth of the working oven, laid over the door's glass."""
    w, h = DOOR_W, DOOR_H
    defs = ('<radialGradient id="g" cx="0.5" cy="0.6" r="0.6">'
            '<stop offset="0" stop-color="#FF7A3D" stop-opacity="0.75"/>'
            '<stop offset="0.6" stop-color="#F2454F" stop-opacity="0.45"/>'
            '<stop offset="1" stop-color="#E8405F" stop-opacity="0.2"/></radialGradient>')
    b = rect(26, 46, w - 52, h - 72, 16, "url(#g)", outline=None)
    # glowing heating rods at the top and the bottom of the window
    for y in (60, h - 44):
        b += path(f"M40,{y} q{(w - 80) / 8},-10 {(w - 80) / 4},0 t{(w - 80) / 4},0 t{(w - 80) / 4},0 t{(w - 80) / 4},0",
                  "none", "#FFB36B", 7, extra='opacity="0.85"')
    return svg(w, h, b, defs)


BAR_W, BAR_H = 360, 70
FILL_W, FILL_H = 284, 30


def bar_back():
    b = rect(54, 18, BAR_W - 60, 40, 20, CHOC, outline=None, extra='opacity="0.15"')
    b += rect(50, 14, BAR_W - 60, 42, 21, CREAM, width=5)
    b += rect(58, 20, FILL_W, FILL_H, 15, CREAM_DARK, outline=None)
    # a little flame badge on the left
    b += circle(36, 35, 30, BUTTER, width=5)
    b += path("M36,56 C22,54 18,42 24,32 C28,26 30,22 30,14 C38,20 44,28 44,36 C48,32 48,28 48,26 "
              "C54,34 54,50 36,56Z", "#FF8A4C", CHOC, 3.5)
    b += path("M36,52 C30,50 28,44 31,40 C33,37 35,35 35,31 C39,35 42,40 42,44 C42,49 40,52 36,52Z", BUTTER_LIGHT,
              outline=None)
    return svg(BAR_W, BAR_H, b)


def bar_fill():
    w, h = FILL_W, FILL_H
    stripes = "".join(f'<path d="M{x},0 l14,0 l-22,{h} l-14,0Z" fill="{WHITE}" opacity="0.4"/>'
                      for x in range(0, w + 30, 28))
    defs = (f'<clipPath id="c"><rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="14"/></clipPath>'
            '<linearGradient id="heat" x1="0" y1="0" x2="1" y2="0">'
            f'<stop offset="0" stop-color="{BUTTER}"/><stop offset="0.55" stop-color="#FF9A4C"/>'
            f'<stop offset="1" stop-color="{BERRY}"/></linearGradient>')
    b = (f'<g clip-path="url(#c)"><rect width="{w}" height="{h}" fill="url(#heat)"/>{stripes}'
         f'<rect x="8" y="4" width="{w - 16}" height="7" rx="3.5" fill="{WHITE}" opacity="0.5"/>'
         f'<rect y="{h - 7}" width="{w}" height="7" fill="{CHOC}" opacity="0.15"/></g>')
    return svg(w, h, b, defs)


BOWL_W, BOWL_H = 260, 200


def pour_bowl():
    """The stirring bowl full of batter; its right rim end is at (250, 20) y down (the pouring lip)."""
    cx, rim_y, rx, ry = 130, 28, 120, 22
    b = ellipse(cx, BOWL_H - 10, 80, 8, CHOC, outline=None, extra='opacity="0.12"')
    b += path(f"M{cx - rx},{rim_y} C{cx - rx + 4},{rim_y + 110} {cx - 60},{BOWL_H - 16} {cx},{BOWL_H - 16} "
              f"C{cx + 60},{BOWL_H - 16} {cx + rx - 4},{rim_y + 110} {cx + rx},{rim_y}Z", MINT, width=6)
    b += path(f"M{cx - rx + 12},{rim_y + 46} Q{cx},{rim_y + 90} {cx + rx - 12},{rim_y + 46} "
              f"L{cx + rx - 22},{rim_y + 72} Q{cx},{rim_y + 116} {cx - rx + 22},{rim_y + 72}Z", PINK, width=4)
    for i in range(6):
        t = (i + 0.5) / 6
        b += circle(cx - rx + 26 + t * (2 * rx - 52), rim_y + 60 + 26 * math.sin(math.pi * t), 4, WHITE, outline=None)
    b += ellipse(cx, rim_y, rx, ry, MINT_LIGHT, width=6)
    b += ellipse(cx, rim_y + 2, rx - 14, ry - 7, bakeware.BATTER, bakeware.BATTER_DARK, 3)
    b += path(f"M{cx - 40},{rim_y + 2} q30,-8 60,0", "none", WHITE, 5, extra='opacity="0.7"')
    b += path(f"M{cx - rx + 20},{rim_y + 30} Q{cx - rx + 30},{rim_y + 90} {cx - 50},{rim_y + 130}", "none", WHITE, 8,
              extra='opacity="0.45"')
    return svg(BOWL_W, BOWL_H, b)


# --- plate choice --------------------------------------------------------------------------------

def plate_background():
    b = kitchen.wallpaper("dots", MINT_LIGHT, WHITE)
    # the dresser shelf the plates lie on (plank top at y 240)
    b += rect(20, 80, 600, 176, 26, WOOD, width=7)
    b += rect(38, 98, 564, 144, 16, CREAM, width=5)
    # a garland of little hearts along the back of the shelf
    b += path("M50,112 Q320,170 590,112", "none", CHOC_LIGHT, 3)
    for i in range(9):
        t = (i + 0.5) / 9
        x = 50 + t * 540
        y = 112 + 58 * 4 * t * (1 - t) * 0.5 + 10
        b += path(heart_path(x, y, 11), [PINK, MINT, BUTTER, PINK_LIGHT][i % 4], width=3.5)
    b += rect(10, 238, 620, 22, 8, WOOD, width=6)
    for bx in (60, 566):
        b += path(f"M{bx},260 v30 h18Z", WOOD_DARK, width=4)
    b += kitchen.window(60, 330, 180, 150, PINK)
    b += kitchen.shelf(420, 430, 180, [kitchen.jar(440, 430, 50, 70, PINK, MINT), kitchen.jar(510, 430, 50, 84, BUTTER, PINK),
                                       kitchen.plant(584, 430)])
    b += kitchen.backsplash(520, 600, WHITE, BUTTER_LIGHT)
    b += _counter_top(TOP_Y, FRONT_Y, top=MINT_LIGHT, edge=MINT_DARK)
    # a lace table runner under the plate spot
    b += rect(60, 600, 520, 190, 0, WHITE, outline=None, extra='opacity="0.55"')
    for x in range(70, 580, 26):
        b += circle(x, 606, 8, WHITE, outline=None) + circle(x, 784, 8, WHITE, outline=None)
    return svg(W, H, b)


# --- particles -----------------------------------------------------------------------------------

def particle_textures():
    g = "Particles"
    confetti = svg(32, 32, star(16, 17, 14, WHITE, outline=None, inner=0.5, round_=2.5) +
                   circle(16, 17, 4, WHITE, outline=None))
    drop = svg(28, 28, circle(14, 14, 12, WHITE, outline=None) +
               circle(10, 10, 4, WHITE, outline=None, extra='opacity="0.6"'))
    return [Asset("Particles/qingzhu_xing.png", confetti, 32, 32, "white rounded star (tinted by the plist)", g),
            Asset("Particles/mianhu_di.png", drop, 28, 28, "round white drop (tinted batter-yellow by the plist)", g)]


def _plist(name, texture):
    return emitter(name, texture, angle=90.0, angleVariance=180.0, speed=260.0, speedVariance=80.0, gravityy=-420.0,
                   sourcePositionVariancex=10.0, sourcePositionVariancey=10.0,
                   rotationStartVariance=180.0, rotationEndVariance=360.0)


def plists():
    out = {}
    # a cheerful pop of stars in every colour of the palette: one shot
    d = _plist("effect_baokaiqingzhu", "qingzhu_xing.png")
    d.update(maxParticles=70, duration=0.25, particleLifespan=0.9, particleLifespanVariance=0.25,
             startParticleSize=22.0, startParticleSizeVariance=8.0, finishParticleSize=10.0,
             finishParticleSizeVariance=4.0)
    colour(d, (0.96, 0.62, 0.7, 1.0), (1.0, 0.85, 0.45, 0.0))
    d.update(startColorVarianceRed=0.1, startColorVarianceGreen=0.35, startColorVarianceBlue=0.3)
    out["effect_baokaiqingzhu.plist"] = d
    # the batter running out of the tilted bowl: endless until the bowl tilts back
    d = _plist("effect_jiaobanwudaochu", "mianhu_di.png")
    d.update(maxParticles=90, duration=-1.0, particleLifespan=0.42, particleLifespanVariance=0.05,
             angle=270.0, angleVariance=4.0, speed=70.0, speedVariance=10.0, gravityy=-650.0,
             sourcePositionVariancex=4.0, sourcePositionVariancey=2.0,
             rotationStartVariance=0.0, rotationEndVariance=0.0,
             startParticleSize=20.0, startParticleSizeVariance=4.0, finishParticleSize=15.0,
             finishParticleSizeVariance=3.0)
    colour(d, (1.0, 0.91, 0.62, 1.0), (0.98, 0.85, 0.5, 0.9))
    out["effect_jiaobanwudaochu.plist"] = d
    return out


# --- all pictures --------------------------------------------------------------------------------

def assets():
    m, k, t = "UI/dt_muju", "UI/dt_kaoxiang", "UI/dt_tuopan"
    out = [
        Asset(f"{m}/muju_bg.png", mould_background(), W, H, "mould choice backdrop", m),
        Asset(f"{k}/kaoxiang_bg.png", oven_background(), W, H, "oven backdrop", k),
        Asset(f"{k}/kaoxiang_men_guan.png", door_closed(), DOOR_W, DOOR_H, "closed oven door", k),
        Asset(f"{k}/kaoxiang_men_kai.png", door_open(), OPEN_W, OPEN_H, "open oven door", k),
        Asset(f"{k}/kaoxiang_shaohong.png", glow(), DOOR_W, DOOR_H, "red glow of the working oven", k),
        Asset(f"{k}/kaoxiang_jindu_di.png", bar_back(), BAR_W, BAR_H, "baking bar frame", k),
        Asset(f"{k}/kaoxiang_jindu.png", bar_fill(), FILL_W, FILL_H, "baking bar fill", k),
        Asset(f"{k}/kaoxiang_wan.png", pour_bowl(), BOWL_W, BOWL_H, "bowl of batter that pours", k),
        Asset(f"{t}/tuopan_bg.png", plate_background(), W, H, "plate choice backdrop", t),
        Asset(f"{t}/tuopan_init.png", bakeware.doily(), bakeware.PW, bakeware.PH, "paper doily (no plate yet)", t),
    ]
    for n in sorted(bakeware.MOULDS):
        name = bakeware.MOULDS[n][0]
        out += [
            Asset(f"{m}/moju_{n}.png", bakeware.mould(n), bakeware.MW, bakeware.MH, f"{name} tin", m),
            Asset(f"{m}/moju_{n}_dao.png", bakeware.batter(n), bakeware.MW, bakeware.MH, f"batter in the {name} tin", m),
        ]
        for s in (2, 3, 4):
            out.append(Asset(f"{m}/moju_0{n}_kao_0{s}.png", bakeware.stage(n, s), bakeware.MW, bakeware.MH,
                             f"{name} tin, baking stage {s}", m))
        out += [
            Asset(f"{m}/moju_wancheng_{n}.png", bakeware.cake(n), bakeware.CW, bakeware.CH, f"baked {name} cake", m),
            Asset(f"{m}/moju_wancheng_{n}_sd.png", bakeware.cake_shadow(n), bakeware.SW, bakeware.SH,
                  f"shadow of the {name} cake", m),
        ]
    for n in range(1, 5):
        out.append(Asset(f"{t}/tuopan_0{n}.png", bakeware.plate(n), bakeware.PW, bakeware.PH, f"plate {n}", t))
    return out + particle_textures()
