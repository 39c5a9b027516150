"""The eight ingredient skeletons of the fridge desk and the pouring screen.

Every ingredient stands on its origin (bottom centre). Bones: root -> base (squash and
stretch about the feet) -> body (the middle of the item; tips over to pour) -> the
pieces (lid, cap, shell halves, yolk) and "effect", the opening the contents leave
by. Slot "001" carries bounding box "001", the item's outline, which the game uses
as the touch shape and for drops; every animation starts from the set-up pose, so
the shape is in place on the first frame.
"""

import math
from dataclasses import dataclass, field

import ingredient_art as art
from rig import Rig, add_events, EASE, EASE_OUT, EASE_IN, BACK_OUT, LINEAR

HIDDEN = "ffffff00"
SHOWN = "ffffffff"

# animation names, in the order of the rows of Config/SkMaterial.json
ROW_KEYS = ["AniIdle", "AniTakeUp", "AniPour", "AniRemindTakeUp", "AniRemindPour", "AniRemindOnBowl",
            "AniEffectTakeUp", "AniEffectPutDown", "AniEffectOnBowl"]
NAMES = {"AniIdle": "daiji", "AniTakeUp": "naqi", "AniPour": "daoru", "AniRemindTakeUp": "tishi_naqi",
         "AniRemindPour": "tishi_daoru", "AniRemindOnBowl": "tishi_wanshang", "AniEffectTakeUp": "texiao_naqi",
         "AniEffectPutDown": "texiao_fangxia", "AniEffectOnBowl": "texiao_wanshang"}
POUR_ONLY = {"AniPour", "AniRemindPour", "AniRemindOnBowl", "AniEffectOnBowl"}


@dataclass
class Piece:
    slot: str
    part: str
    w: int
    h: int
    body: str
    cx: float          # centre of the picture in the item's own canvas (y down)
    cy: float
    bone: str = "body"
    hidden: bool = False


@dataclass
class Kind:
    kind_id: int
    key: str
    desc: str
    w: int
    h: int
    pieces: list
    outline: list                  # bounding box in item canvas coordinates (y down)
    pour: dict = None              # None: not a pourer
    extra_bones: dict = field(default_factory=dict)   # name -> (item canvas x, y) pivot

    @property
    def name(self):
        return f"cailiao_{self.key}"

    def names(self):
        return {k: ("null" if (self.pour is None and k in POUR_ONLY) else NAMES[k]) for k in ROW_KEYS}


def _octagon(x0, y0, x1, y1, c):
    return [(x0 + c, y1), (x1 - c, y1), (x1, y1 - c), (x1, y0 + c), (x1 - c, y0), (x0 + c, y0), (x0, y0 + c), (x0, y1 - c)]


def _oval(cx, cy, rx, ry, n=12):
    return [(cx + rx * math.cos(2 * math.pi * i / n), cy + ry * math.sin(2 * math.pi * i / n)) for i in range(n)]


def kinds():
    return [
        Kind(1, "jidan", "a smiling cream egg; it cracks open into two shell halves and drops its yolk", 76, 96,
             [Piece("yolk", "danhuang", 56, 44, art.yolk(), 38, 52, bone="yolk", hidden=True),
              Piece("body", "jidan", 76, 96, art.egg_whole(), 38, 48),
              Piece("shell_l", "jidan_zuo", 76, 96, art.egg_half("l"), 38, 48, bone="shell_l", hidden=True),
              Piece("shell_r", "jidan_you", 76, 96, art.egg_half("r"), 38, 48, bone="shell_r", hidden=True),
              Piece("crack", "jidan_liewen", 76, 96, art.egg_crack(), 38, 48, hidden=True)],
             _oval(38, 50, 36, 44),
             pour={"time": 1.0, "dir": 0, "effect": (38, 6), "particle": None},
             extra_bones={"yolk": (38, 52), "shell_l": (38, 14), "shell_r": (38, 14)}),
        Kind(2, "tang", "a glass jar of sugar with a mint label and a pink dotted lid that pops off", 96, 120,
             [Piece("body", "tang_ping", 96, 104, art.sugar_jar(), 48, 68),
              Piece("lid", "tang_gai", 84, 28, art.sugar_lid(), 48, 14, bone="lid")],
             _octagon(4, 2, 92, 118, 18),
             pour={"time": 3.0, "dir": 1, "effect": (48, 20), "particle": "Particles/effect_tang.plist",
                   "effects": (0.6, 2.4), "sounds": [(0.35, 20), (1.5, 28)]},
             extra_bones={"lid": (48, 14)}),
        Kind(3, "niunai", "a white milk carton with cow spots, a sky-blue band and a pink cap", 84, 150,
             [Piece("body", "niunai_he", 84, 150, art.milk_carton(), 42, 75),
              Piece("cap", "niunai_gai", 26, 18, art.milk_cap(), 30, 27, bone="cap")],
             _octagon(4, 2, 80, 148, 14),
             pour={"time": 3.3, "dir": -1, "effect": (28, 24), "particle": "Particles/effect_niunai.plist",
                   "effects": (0.7, 2.5), "sounds": [(0.3, 20), (1.6, 24)]},
             extra_bones={"cap": (30, 27)}),
        Kind(4, "mianfen", "a crimped paper sack of flour with a wheat-ear label", 110, 130,
             [Piece("body", "mianfen_dai", 110, 130, art.flour_bag(), 55, 65)],
             _octagon(4, 12, 106, 128, 14),
             pour={"time": 3.3, "dir": 1, "effect": (92, 26), "particle": "Particles/effect_mianfen.plist",
                   "effects": (0.6, 2.7), "sounds": [(0.6, 40), (1.8, 40)]}),
        Kind(5, "shui", "a clear bottle of blue water with a blue cap", 70, 160,
             [Piece("body", "shui_ping", 70, 140, art.water_bottle(), 35, 90),
              Piece("cap", "shui_gai", 34, 24, art.water_cap(), 35, 12, bone="cap")],
             _octagon(4, 2, 66, 158, 16),
             pour={"time": 3.0, "dir": -1, "effect": (35, 22), "particle": "Particles/effect_shui.plist",
                   "effects": (0.6, 2.4), "sounds": [(0.3, 20), (1.5, 24)]},
             extra_bones={"cap": (35, 12)}),
        Kind(6, "tangguo", "a round pink sweet in a twisted wrapper", 100, 64,
             [Piece("body", "tangguo", 100, 64, art.candy(), 50, 32)],
             _oval(50, 32, 48, 30)),
        Kind(7, "mogu", "a red-capped mushroom with white dots", 90, 90,
             [Piece("body", "mogu", 90, 90, art.mushroom(), 45, 45)],
             [(28, 88), (62, 88), (64, 58), (84, 54), (82, 22), (64, 6), (26, 6), (8, 22), (6, 54), (26, 58)]),
        Kind(8, "fanqie", "a round red tomato with a green star of leaves", 90, 84,
             [Piece("body", "fanqie", 90, 84, art.tomato(), 45, 42)],
             _oval(45, 48, 42, 36)),
    ]


def build(kind):
    w, h = kind.w, kind.h
    sk = Rig(kind.name, kind.desc, "bottom centre (where it stands)")
    for p in kind.pieces:
        sk.part(p.part, p.w, p.h, p.body)
    sk.part("xing", 30, 30, art.sparkle())

    def item(x, y):  # item canvas (y down) -> body bone space (y up, body at the middle)
        return (x - w / 2, h / 2 - y)

    sk.bone("base")
    sk.bone("body", "base", y=h / 2)
    for name, (x, y) in kind.extra_bones.items():
        bx, by = item(x, y)
        sk.bone(name, "body", x=round(bx, 2), y=round(by, 2))
    ex, ey = item(*kind.pour["effect"]) if kind.pour else (0, h / 2)
    sk.bone("effect", "body", x=round(ex, 2), y=round(ey, 2))
    stars = [(-w / 2 - 10, h * 0.85), (w / 2 + 12, h * 1.0), (w / 2 + 6, h * 0.4)]
    for i, (sx, sy) in enumerate(stars):
        sk.bone(f"star{i + 1}", x=round(sx, 2), y=round(sy, 2))

    for p in kind.pieces:
        px, py = item(p.cx, p.cy)
        if p.bone != "body":
            bx, by = item(*kind.extra_bones[p.bone])
            px, py = px - bx, py - by
        sk.slot(p.slot, p.bone, p.part, x=round(px, 2), y=round(py, 2))
        if p.hidden:
            sk.slots[-1].pop("attachment")
    sk.bbox("001", "body", [item(x, y) for x, y in kind.outline])
    for i in range(3):
        sk.slot(f"star{i + 1}", f"star{i + 1}", "xing", color=HIDDEN)

    _common_animations(sk, kind)
    if kind.pour:
        _bowl_animations(sk, kind)
        if kind.key == "jidan":
            _egg_pour(sk, kind)
        else:
            _pour(sk, kind)
    return sk


def _stars(a, t0, t1, burst=False):
    """The three sparkles: twinkle between t0 and t1 (or burst outwards from the item)."""
    for i in range(3):
        s = f"star{i + 1}"
        d = 0.06 * i
        a.color(s, [(0, HIDDEN, "stepped"), (t0 + d, HIDDEN, EASE_OUT), (t0 + d + 0.12, SHOWN), (t1 - 0.1, SHOWN, EASE_IN),
                    (t1, HIDDEN)])
        a.scale(s, [(0, 0.3, 0.3, "stepped"), (t0 + d, 0.3, 0.3, BACK_OUT), (t0 + d + 0.2, 1.1, 1.1), (t1, 0.6, 0.6)])
        a.rotate(s, [(0, 0, "stepped"), (t0 + d, 0, LINEAR), (t1, -90 if i % 2 else 90)])
        if burst:
            ang = math.radians((150, 40, -20)[i])
            a.translate(s, [(0, 0, 0, "stepped"), (t0 + d, -18 * math.cos(ang), -18 * math.sin(ang), EASE_OUT),
                            (t1, 10 * math.cos(ang), 10 * math.sin(ang))])


def _common_animations(sk, kind):
    h = kind.h
    a = sk.animation("daiji", "1.6 s: breathes gently and ends in the set-up pose")
    a.scale("base", [(0, 1, 1), (0.8, 1.03, 0.97), (1.6, 1, 1)])

    a = sk.animation("naqi", "0.3 s: lifted with a little pop")
    a.scale("base", [(0, 1, 1, EASE_OUT), (0.15, 1.08, 1.08), (0.3, 1.04, 1.04)])
    a.translate("body", [(0, 0, 0, EASE_OUT), (0.3, 0, 6)])

    a = sk.animation("tishi_naqi", "1.2 s (looped): hops and wiggles with twinkling stars, pick me up!")
    a.scale("base", [(0, 1, 1), (0.12, 1.1, 0.9, EASE_OUT), (0.28, 0.95, 1.07), (0.62, 1, 1, EASE_IN),
                     (0.72, 1.08, 0.93), (0.88, 1, 1), (1.2, 1, 1)])
    a.translate("body", [(0, 0, 0, "stepped"), (0.12, 0, 0, EASE_OUT), (0.42, 0, max(16, h * 0.16), EASE_IN), (0.68, 0, 0),
                         (1.2, 0, 0)])
    a.rotate("body", [(0, 0, "stepped"), (0.2, 0), (0.34, 7), (0.5, -7), (0.66, 0), (1.2, 0)])
    _stars(a, 0.25, 1.1)

    a = sk.animation("texiao_naqi", "0.35 s: stretches and pops when picked up")
    a.scale("base", [(0, 1, 1, EASE_OUT), (0.1, 0.9, 1.12), (0.22, 1.06, 0.96), (0.35, 1, 1)])
    a.rotate("body", [(0, 0), (0.1, -4), (0.22, 3), (0.35, 0)])

    a = sk.animation("texiao_fangxia", "0.4 s: squashes on landing, stars burst out")
    a.scale("base", [(0, 1, 1, EASE_OUT), (0.08, 1.14, 0.86), (0.22, 0.96, 1.05), (0.4, 1, 1)])
    _stars(a, 0.02, 0.4, burst=True)


def _toward(kind):
    return -kind.pour["dir"]  # rotation sign that tips the top towards the bowl (right = clockwise)


def _bowl_animations(sk, kind):
    s = _toward(kind) or 1
    a = sk.animation("texiao_wanshang", "0.3 s: settles over the bowl with a bounce")
    a.scale("base", [(0, 1, 1, EASE_OUT), (0.1, 1.08, 0.92), (0.3, 1, 1)])
    a.translate("body", [(0, 0, 10, EASE_OUT), (0.3, 0, 0)])

    a = sk.animation("tishi_wanshang", "0.5 s: bobs over the bowl (played twice)")
    a.translate("body", [(0, 0, 0, EASE_OUT), (0.2, 0, 14, EASE_IN), (0.45, 0, 0), (0.5, 0, 0)])
    a.rotate("body", [(0, 0, EASE_OUT), (0.2, 8 * s, EASE_IN), (0.45, 0), (0.5, 0)])

    a = sk.animation("tishi_daoru", "0.8 s: tips a little towards the bowl and back, tap to pour!")
    a.rotate("body", [(0, 0, EASE_OUT), (0.3, 25 * s, EASE), (0.7, 0), (0.8, 0)])
    _stars(a, 0.1, 0.8)


def _pour(sk, kind):
    p = kind.pour
    t_end = p["time"]
    s = _toward(kind)
    a = sk.animation("daoru", f"{t_end} s: opens, tips over the bowl and pours (effect and sound events)")
    tilt = 112 * s
    back = t_end - 0.45
    a.translate("body", [(0, 0, 0, EASE_OUT), (0.3, -10 * s, 24), (back, -10 * s, 24, EASE), (t_end - 0.05, 0, 0),
                         (t_end, 0, 0)])
    keys = [(0, 0, "stepped"), (0.25, 0, EASE_OUT), (0.55, tilt, EASE)]
    t = 0.55
    i = 0
    while t + 0.3 < back:
        t += 0.3
        keys.append((round(t, 3), tilt + (6 if i % 2 == 0 else -4) * s, EASE))
        i += 1
    keys += [(back, tilt, EASE), (t_end - 0.05, 0), (t_end, 0)]
    a.rotate("body", keys)
    a.scale("base", [(0, 1, 1, EASE_OUT), (0.12, 1.06, 0.94), (0.3, 1, 1), (t_end, 1, 1)])
    for lid in ("lid", "cap"):
        if lid in kind.extra_bones:
            a.rotate(lid, [(0, 0, "stepped"), (0.28, 0, EASE_OUT), (0.6, 40 * s), (back, 40 * s, EASE),
                           (t_end - 0.05, 0)])
            a.color(lid, [(0, SHOWN, "stepped"), (0.4, SHOWN, EASE_IN), (0.62, HIDDEN, "stepped"),
                          (t_end - 0.3, HIDDEN, EASE_OUT), (t_end - 0.05, SHOWN)])
            a.translate(lid, [(0, 0, 0, "stepped"), (0.28, 0, 0, EASE_OUT), (0.6, 18 * s, 46, "stepped"),
                              (t_end - 0.3, 0, 10, EASE_OUT), (t_end - 0.05, 0, 0)])
    e0, e1 = p["effects"]
    events = []
    t = e0
    while t <= e1 + 1e-6:
        events.append((round(t, 3), "effect", p["particle"]))
        t += 0.3
    events += [(ts, "sound", sid) for ts, sid in p["sounds"]]
    add_events(a, events)
    sk.event("effect", string="")
    sk.event("sound", int=0)
    sk.particle_files.add(p["particle"])


def _egg_pour(sk, kind):
    a = sk.animation("daoru", "1.0 s: taps, cracks in two over the bowl and drops its yolk (sound event)")
    a.translate("body", [(0, 0, 0, EASE_OUT), (0.12, 0, 18, EASE_IN), (0.2, 0, -4, EASE_OUT), (0.32, 0, 6),
                         (1.0, 0, 6)])
    a.scale("base", [(0, 1, 1, "stepped"), (0.2, 1.1, 0.9, EASE_OUT), (0.3, 1, 1), (1.0, 1, 1)])
    a.attachment("crack", [(0, None), (0.2, "jidan_liewen"), (0.36, None)])
    a.attachment("body", [(0, "jidan"), (0.36, None)])
    a.attachment("shell_l", [(0, None), (0.36, "jidan_zuo")])
    a.attachment("shell_r", [(0, None), (0.36, "jidan_you")])
    a.attachment("yolk", [(0, None), (0.36, "danhuang")])
    # the halves turn their open sides down, as two hands pull them apart, and the yolk drops out
    a.rotate("shell_l", [(0, 0, "stepped"), (0.36, 0, EASE_OUT), (0.6, -50), (1.0, -56)])
    a.rotate("shell_r", [(0, 0, "stepped"), (0.36, 0, EASE_OUT), (0.6, 50), (1.0, 56)])
    a.translate("shell_l", [(0, 0, 0, "stepped"), (0.36, 0, 0, EASE_OUT), (0.6, -18, 8), (1.0, -20, 10)])
    a.translate("shell_r", [(0, 0, 0, "stepped"), (0.36, 0, 0, EASE_OUT), (0.6, 18, 8), (1.0, 20, 10)])
    a.translate("yolk", [(0, 0, 0, "stepped"), (0.4, 0, 0, EASE_IN), (0.85, 0, -110), (1.0, 0, -118)])
    a.scale("yolk", [(0, 1, 1, "stepped"), (0.4, 1, 1, EASE_IN), (0.7, 0.9, 1.15), (0.85, 1.2, 0.8)])
    a.color("yolk", [(0, SHOWN, "stepped"), (0.78, SHOWN, EASE_IN), (0.9, HIDDEN)])
    add_events(a, [(0.2, "sound", 12)])
    sk.event("sound", int=0)


def skeletons():
    return [build(k) for k in kinds()]
