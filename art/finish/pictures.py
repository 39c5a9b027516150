"""Pictures of the finished-cake screen (UI/dt_jiesuan) and the eating screen (UI/dt_chidangao),
and the particles of both: the candle flame and the cake crumbs.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "cooking"))

import rig  # noqa: E402,F401  (puts the shared drawing helpers on the path)
from common import (Asset, svg, f, rect, circle, ellipse, path, line, shine,  # noqa: E402
                    CREAM, CREAM_DARK, PINK, PINK_LIGHT, PINK_DARK, MINT, MINT_DARK, BUTTER, BUTTER_LIGHT,
                    BUTTER_DARK, CHOC, CHOC_LIGHT, SKY, WHITE, OUTLINE)
import ui  # noqa: E402
from particle_plist import emitter, colour  # noqa: E402

FONT = ui.WORDMARK_FONT
# A bite clears a disc of radius 0.3 x this picture's width.
BRUSH_SIZE = 150


def _word(cx, cy, size, text, fill):
    common = (f'x="{f(cx)}" y="{f(cy)}" font-family="{FONT}" font-weight="bold" font-size="{f(size)}" '
              f'text-anchor="middle" dominant-baseline="central"')
    return (f'<text {common} fill="none" stroke="{CHOC}" stroke-width="{f(size * 0.3)}" stroke-linejoin="round">'
            f'{text}</text>'
            f'<text {common} fill="none" stroke="{WHITE}" stroke-width="{f(size * 0.17)}" stroke-linejoin="round">'
            f'{text}</text>'
            f'<text {common} fill="{fill}">{text}</text>')


def _tip(text, fill, w, h, sparkle):
    b = ""
    if sparkle:
        from common import star
        b += star(30, 34, 22, BUTTER, width=4) + star(w - 30, h - 36, 18, BUTTER, width=4)
    b += _word(w / 2, h / 2 + 4, h * 0.56, text, fill)
    return svg(w, h, b)


def _brush():
    # the bite: a round mouthful with a scalloped edge (only its alpha and width matter)
    s = BRUSH_SIZE
    c = s / 2
    import math
    pts = []
    for i in range(16):
        a = 2 * math.pi * i / 16
        r = c - 6 if i % 2 == 0 else c - 14
        pts.append((c + r * math.cos(a), c + r * math.sin(a)))
    from common import rounded_polygon
    return svg(s, s, path(rounded_polygon(pts, 10), WHITE, outline=None))


def _icon_fork(cx, cy, r):
    s = r * 0.6
    b = ""
    # a cake slice with a cherry and a fork beside it
    b += path(f"M{f(cx - s * 0.9)},{f(cy + s * 0.55)} L{f(cx + s * 0.35)},{f(cy + s * 0.55)} "
              f"L{f(cx + s * 0.35)},{f(cy - s * 0.25)} L{f(cx - s * 0.9)},{f(cy + s * 0.1)}Z", CREAM, width=5)
    b += path(f"M{f(cx - s * 0.9)},{f(cy + s * 0.1)} L{f(cx + s * 0.35)},{f(cy - s * 0.25)} "
              f"L{f(cx + s * 0.35)},{f(cy - s * 0.02)} L{f(cx - s * 0.9)},{f(cy + s * 0.3)}Z", PINK_LIGHT, width=4)
    b += circle(cx - s * 0.05, cy - s * 0.42, s * 0.16, "#E8405F", width=4)
    x = cx + s * 0.72
    b += line(x, cy - s * 0.35, x, cy + s * 0.75, CHOC, 11) + line(x, cy - s * 0.35, x, cy + s * 0.75, WHITE, 5)
    for dx in (-0.16, 0, 0.16):
        b += line(x + s * dx, cy - s * 0.85, x + s * dx, cy - s * 0.4, CHOC, 7)
        b += line(x + s * dx, cy - s * 0.85, x + s * dx, cy - s * 0.4, WHITE, 3)
    return b


def _icon_again(cx, cy, r):
    # two arrows chasing each other round: a fresh cake
    s = r * 0.5
    d1 = f"M{f(cx - s)},{f(cy)} A{f(s)},{f(s)} 0 0 1 {f(cx + s * 0.7)},{f(cy - s * 0.7)}"
    d2 = f"M{f(cx + s)},{f(cy)} A{f(s)},{f(s)} 0 0 1 {f(cx - s * 0.7)},{f(cy + s * 0.7)}"
    b = path(d1, "none", CHOC, 15) + path(d1, "none", WHITE, 8)
    b += path(d2, "none", CHOC, 15) + path(d2, "none", WHITE, 8)
    for tx, ty, dx in ((cx + s * 0.7, cy - s * 0.7, 1), (cx - s * 0.7, cy + s * 0.7, -1)):
        tri = (f"M{f(tx + dx * s * 0.45)},{f(ty + dx * s * 0.05)} L{f(tx - dx * s * 0.25)},{f(ty - dx * s * 0.45)} "
               f"L{f(tx - dx * s * 0.15)},{f(ty + dx * s * 0.4)}Z")
        b += path(tri, WHITE, width=4)
    return b


def _flame_texture():
    # a soft white flame, tinted by the particle colours
    b = ellipse(16, 20, 12, 12, WHITE, outline=None, extra='opacity="0.35"')
    b += path("M16,2 C22,12 27,17 27,23 C27,29 22,31 16,31 C10,31 5,29 5,23 C5,17 10,12 16,2Z", WHITE, outline=None,
              extra='opacity="0.8"')
    b += ellipse(16, 23, 6, 7, WHITE, outline=None)
    return svg(32, 32, b)


def _crumb_texture():
    b = path("M4,9 Q3,3 9,3 Q15,2 16,8 Q17,15 10,16 Q3,16 4,9Z", WHITE, outline=None)
    b += circle(8, 7, 2, WHITE, outline=None, extra='opacity="0.6"')
    return svg(20, 20, b)


def assets():
    out = [
        Asset("UI/dt_chidangao/ready.png", _tip("Ready?", BUTTER_DARK, 360, 150, False), 360, 150,
              '"Ready?" in butter-yellow letters with a chocolate and white rim (Image_Tips, first)', "UI"),
        Asset("UI/dt_chidangao/go.png", _tip("Go!", PINK_DARK, 300, 150, True), 300, 150,
              '"Go!" in strawberry letters with two butter stars (Image_Tips, second)', "UI"),
        Asset("UI/dt_chidangao/clean_brush.png", _brush(), BRUSH_SIZE, BRUSH_SIZE,
              "the bite: a white scalloped disc; a bite erases a disc of radius 0.3 x its width (45 points)", "UI"),
    ]
    out += ui.button_pair("UI/dt_jiesuan", "btn_eat", 140, 140, PINK, PINK_DARK, _icon_fork,
                          "eat the cake: a cake slice and a fork on strawberry pink (Button_Eat)", group_="UI")
    out += ui.button_pair("UI/dt_jiesuan", "btn_camera", 110, 110, SKY, "#7FC3DD", ui._icon_camera,
                          "take a photo: camera on sky blue (Button_Camera)", group_="UI")
    out += ui.button_pair("UI/dt_chidangao", "btn_refresh", 110, 110, MINT, MINT_DARK, _icon_again,
                          "a fresh cake: two chasing arrows on mint (Button_Refresh)", group_="UI")
    out += [
        Asset("Particles/lazhu_huo.png", _flame_texture(), 32, 32, "soft white flame drop (candle flame, tinted)",
              "Particles"),
        Asset("Particles/dangao_zhazi.png", _crumb_texture(), 20, 20, "a white crumb (cake crumbs, tinted)",
              "Particles"),
    ]
    return out


def _base(name, texture):
    return emitter(name, texture, position_type=2, angle=90.0, angleVariance=8.0, speed=40.0, speedVariance=10.0,
                   sourcePositionVariancex=2.0, sourcePositionVariancey=1.0)


def plists():
    out = {}
    # the candle flame: burns forever, small warm drops rising and shrinking
    d = _base("effect_lazhu", "lazhu_huo.png")
    d.update(maxParticles=30, duration=-1.0, particleLifespan=0.45, particleLifespanVariance=0.1,
             speed=36.0, speedVariance=8.0, angleVariance=6.0, startParticleSize=22.0, startParticleSizeVariance=3.0,
             finishParticleSize=6.0, finishParticleSizeVariance=2.0)
    colour(d, (1.0, 0.72, 0.18, 1.0), (1.0, 0.35, 0.2, 0.0))
    d["startColorVarianceGreen"] = 0.08
    out["effect_lazhu.plist"] = d
    # the crumbs of a bite: a short burst that falls
    d = _base("effect_dangaozhazi", "dangao_zhazi.png")
    d.update(maxParticles=24, duration=0.12, particleLifespan=0.7, particleLifespanVariance=0.15,
             angle=90.0, angleVariance=70.0, speed=220.0, speedVariance=60.0, gravityy=-900.0,
             sourcePositionVariancex=20.0, sourcePositionVariancey=20.0,
             startParticleSize=14.0, startParticleSizeVariance=5.0, finishParticleSize=10.0,
             finishParticleSizeVariance=3.0, rotationEnd=0.0, rotationEndVariance=240.0)
    colour(d, (0.98, 0.86, 0.62, 1.0), (0.93, 0.74, 0.5, 0.0))
    d["startColorVarianceRed"] = 0.04
    d["startColorVarianceGreen"] = 0.1
    out["effect_dangaozhazi.plist"] = d
    return out
