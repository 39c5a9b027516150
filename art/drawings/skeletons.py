"""The frame's Spine skeletons: loading cupcake, Tovrelin, start button, cake logo.

Each skeleton is written here as bones, slots with region attachments and
keyed animations (rotate, translate, scale, slot colour and attachment keys,
with bezier eases), and saved as Spine 3.8 JSON. Its part drawings are packed
into Ani/<name>.png with a libGDX atlas by the asset build.
"""

import math
import sys
import os

from common import (svg, f, rect, circle, ellipse, path, line, group, star, heart_path, shine,
                    CREAM, CREAM_DARK, PINK, PINK_LIGHT, PINK_DARK, MINT, MINT_LIGHT, MINT_DARK,
                    BUTTER, BUTTER_LIGHT, BUTTER_DARK, CHOC, CHOC_LIGHT, WOOD, WHITE, BERRY, LEAF, OUTLINE)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "build-assets"))
from atlas_pack import Part  # noqa: E402

EASE = {"curve": 0.25, "c2": 0, "c3": 0.75, "c4": 1}
EASE_OUT = {"curve": 0.2, "c2": 0.6, "c3": 0.4, "c4": 1}
EASE_IN = {"curve": 0.6, "c2": 0, "c3": 0.8, "c4": 0.4}
BACK_OUT = {"curve": 0.3, "c2": 1.5, "c3": 0.6, "c4": 1}


class Skeleton:
    def __init__(self, name, desc, origin_note):
        self.name = name
        self.desc = desc
        self.origin_note = origin_note
        self.parts = []
        self.bones = [{"name": "root"}]
        self.slots = []
        self.skin = {}
        self.animations = {}
        self.animation_notes = []
        self.required_animations = []

    def bone(self, name, parent="root", x=0, y=0, rotation=0, length=0, scale=None):
        b = {"name": name, "parent": parent}
        if length:
            b["length"] = length
        if x:
            b["x"] = x
        if y:
            b["y"] = y
        if rotation:
            b["rotation"] = rotation
        if scale:
            b["scaleX"], b["scaleY"] = scale
        self.bones.append(b)
        return name

    def part(self, name, w, h, body):
        if not any(p.name == name for p in self.parts):
            self.parts.append(Part(name, svg(w, h, body), w, h))
        return name

    def slot(self, name, bone, attachment, x=0, y=0, rotation=0, color=None, extra=()):
        """A slot on `bone` showing part `attachment` centred at (x, y) of the bone."""
        s = {"name": name, "bone": bone, "attachment": attachment}
        if color:
            s["color"] = color
        self.slots.append(s)
        for att in (attachment,) + tuple(extra):
            p = next(p for p in self.parts if p.name == att)
            a = {"x": x, "y": y, "width": p.width, "height": p.height}
            if rotation:
                a["rotation"] = rotation
            self.skin.setdefault(name, {})[att] = a

    def animation(self, name, note, required=True):
        anim = {"bones": {}, "slots": {}}
        self.animations[name] = anim
        self.animation_notes.append((name, note))
        if required:
            self.required_animations.append(name)
        return Anim(anim)

    @property
    def data(self):
        bounds = self._bounds()
        anims = {}
        for n, a in self.animations.items():
            anims[n] = {k: v for k, v in a.items() if v}
        return {
            "skeleton": {"hash": self.name, "spine": "3.8.99", "x": bounds[0], "y": bounds[1],
                         "width": bounds[2], "height": bounds[3], "images": "./parts/", "audio": ""},
            "bones": self.bones,
            "slots": self.slots,
            "skins": [{"name": "default", "attachments": self.skin}],
            "animations": anims,
        }

    def _bounds(self):
        world = {}
        for b in self.bones:
            r = math.radians(b.get("rotation", 0))
            sx, sy = b.get("scaleX", 1), b.get("scaleY", 1)
            local = (math.cos(r) * sx, math.sin(r) * sx, -math.sin(r) * sy, math.cos(r) * sy, b.get("x", 0), b.get("y", 0))
            if "parent" in b:
                p = world[b["parent"]]
                a, bb, c, d, e, ff = p
                la, lb, lc, ld, le, lf = local
                local = (a * la + c * lb, bb * la + d * lb, a * lc + c * ld, bb * lc + d * ld,
                         a * le + c * lf + e, bb * le + d * lf + ff)
            world[b["name"]] = local
        xs, ys = [], []
        for s in self.slots:
            att = self.skin[s["name"]][s["attachment"]]
            m = world[s["bone"]]
            r = math.radians(att.get("rotation", 0))
            for cx, cy in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                lx, ly = cx * att["width"] / 2, cy * att["height"] / 2
                px = att["x"] + lx * math.cos(r) - ly * math.sin(r)
                py = att["y"] + lx * math.sin(r) + ly * math.cos(r)
                xs.append(m[0] * px + m[2] * py + m[4])
                ys.append(m[1] * px + m[3] * py + m[5])
        x0, y0 = math.floor(min(xs)), math.floor(min(ys))
        return [x0, y0, math.ceil(max(xs)) - x0, math.ceil(max(ys)) - y0]


class Anim:
    def __init__(self, data):
        self.d = data

    def _keys(self, kind, bone, keys, fields):
        out = []
        for i, k in enumerate(keys):
            t, *vals = k[:1 + len(fields)]
            curve = k[1 + len(fields)] if len(k) > 1 + len(fields) else EASE
            key = {"time": round(t, 4)}
            for fl, v in zip(fields, vals):
                key[fl] = round(v, 4)
            if curve is not None and i < len(keys) - 1:
                key.update(curve if isinstance(curve, dict) else {"curve": curve})
            out.append(key)
        self.d["bones"].setdefault(bone, {})[kind] = out
        return self

    def rotate(self, bone, keys):
        return self._keys("rotate", bone, keys, ["angle"])

    def translate(self, bone, keys):
        return self._keys("translate", bone, keys, ["x", "y"])

    def scale(self, bone, keys):
        return self._keys("scale", bone, keys, ["x", "y"])

    def color(self, slot, keys):
        out = []
        for i, k in enumerate(keys):
            t, col = k[0], k[1]
            curve = k[2] if len(k) > 2 else EASE
            key = {"time": round(t, 4), "color": col}
            if curve is not None and i < len(keys) - 1:
                key.update(curve if isinstance(curve, dict) else {"curve": curve})
            out.append(key)
        self.d["slots"].setdefault(slot, {})["color"] = out
        return self

    def attachment(self, slot, keys):
        self.d["slots"].setdefault(slot, {})["attachment"] = [{"time": round(t, 4), "name": n} for t, n in keys]
        return self


def sparkle_part(sk, name="sparkle", size=36, fill=BUTTER):
    return sk.part(name, size, size, star(size / 2, size / 2 + 1, size / 2 - 3, fill, width=3, inner=0.45))


# --- loading: a cupcake bouncing on its shadow -------------------------------------------

def loading():
    sk = Skeleton("loading", "a pink cupcake with a cherry bouncing with squash and stretch, two twinkling stars",
                  "bottom centre (the shadow)")
    sk.part("shadow", 120, 24, ellipse(60, 12, 56, 10, CHOC, outline=None, extra='opacity="0.22"'))
    cup = path("M10,6 L120,6 L104,78 L26,78Z", PINK)
    for i in range(1, 6):
        x0 = 10 + i * 110 / 6
        cup += line(x0, 10, 26 + i * 78 / 6, 74, PINK_DARK, 4)
    cup += path("M10,6 L120,6 L104,78 L26,78Z", "none")
    sk.part("cup", 130, 84, cup)
    fr = path("M12,74 Q0,50 22,42 Q14,18 44,20 Q52,2 75,8 Q100,2 104,26 Q132,26 124,50 Q142,66 128,80 Z", CREAM)
    fr += path("M30,46 Q60,30 100,46", "none", PINK_LIGHT, 8)
    fr += path("M40,28 Q70,16 92,28", "none", PINK_LIGHT, 6)
    for x, y, c in ((40, 58, MINT), (70, 38, BUTTER), (95, 62, PINK), (58, 68, BUTTER), (110, 44, MINT)):
        fr += rect(x - 6, y - 3, 12, 6, 3, c, outline=None, extra=f'transform="rotate({x % 60} {x} {y})"')
    sk.part("frosting", 142, 86, fr)
    sk.part("cherry", 44, 56, path("M22,30 Q26,10 38,4", "none", CHOC, 4) + circle(20, 36, 16, BERRY, width=4)
            + shine(14, 30, 5, 3))
    sparkle_part(sk)

    sk.bone("shadow")
    sk.bone("cake")
    sk.bone("top", "cake", y=74)
    sk.bone("cherry", "top", y=62)
    sk.bone("star1", x=-82, y=120)
    sk.bone("star2", x=84, y=150)
    sk.slot("shadow", "shadow", "shadow")
    sk.slot("cup", "cake", "cup", y=40)
    sk.slot("frosting", "top", "frosting", y=26)
    sk.slot("cherry", "cherry", "cherry", x=2, y=14)
    sk.slot("star1", "star1", "sparkle")
    sk.slot("star2", "star2", "sparkle")

    a = sk.animation("animation", "0.8 s loop: squash, jump, land")
    a.scale("cake", [(0, 1.14, 0.86), (0.12, 0.94, 1.08, EASE_OUT), (0.4, 1, 1, EASE_IN), (0.68, 0.96, 1.05), (0.8, 1.14, 0.86)])
    a.translate("cake", [(0, 0, 0), (0.1, 0, 0, EASE_OUT), (0.4, 0, 64, EASE_IN), (0.7, 0, 0), (0.8, 0, 0)])
    a.scale("shadow", [(0, 1.1, 1.1), (0.4, 0.6, 0.6, EASE_IN), (0.7, 1, 1), (0.8, 1.1, 1.1)])
    a.rotate("cherry", [(0, 0), (0.2, -14), (0.5, 12), (0.8, 0)])
    a.rotate("top", [(0, 0), (0.3, 4), (0.6, -4), (0.8, 0)])
    for i, (b, ph) in enumerate((("star1", 0.0), ("star2", 0.4))):
        keys = [(0, 0.4, 0.4), (0.4, 1.1, 1.1), (0.8, 0.4, 0.4)] if ph == 0 else [(0, 1.1, 1.1), (0.4, 0.4, 0.4), (0.8, 1.1, 1.1)]
        a.scale(b, keys)
        a.rotate(b, [(0, 0, None), (0.8, 72 if i == 0 else -72)])
        alpha = [(0, "ffffff33"), (0.4, "ffffffff"), (0.8, "ffffff33")] if ph == 0 else \
                [(0, "ffffffff"), (0.4, "ffffff33"), (0.8, "ffffffff")]
        a.color(f"star{i + 1}", alpha)
    return sk


# --- Tovrelin: the bakery's dough-bun mascot ----------------------------------------------

def tovrelin():
    sk = Skeleton("Tovrelin", "Tovrelin, a round cream dough-bun mascot with a chef's hat, pink cheeks and little arms",
                  "bottom centre (between the feet)")
    sk.part("feet", 120, 34, ellipse(32, 17, 26, 13, CHOC_LIGHT, width=4) + ellipse(88, 17, 26, 13, CHOC_LIGHT, width=4))
    body = ellipse(90, 84, 82, 76, CREAM)
    body += path("M30,110 Q90,150 150,110", "none", CREAM_DARK, 8, extra='opacity="0.8"')
    body += shine(52, 40, 18, 10)
    sk.part("body", 180, 168, body)

    def face(closed):
        b = ""
        if closed:
            b += path("M18,22 q10,8 20,0", "none", CHOC, 5) + path("M62,22 q10,8 20,0", "none", CHOC, 5)
        else:
            b += ellipse(28, 20, 8, 11, CHOC, outline=None) + ellipse(72, 20, 8, 11, CHOC, outline=None)
            b += circle(25, 15, 3, WHITE, outline=None) + circle(69, 15, 3, WHITE, outline=None)
        b += ellipse(12, 40, 11, 7, PINK_LIGHT, outline=None) + ellipse(88, 40, 11, 7, PINK_LIGHT, outline=None)
        b += path("M40,38 Q50,52 60,38 Z", PINK_DARK, CHOC, 4)
        return b
    sk.part("face", 100, 56, face(False))
    sk.part("face_blink", 100, 56, face(True))
    hat = rect(24, 70, 72, 30, 10, WHITE, width=5)
    hat += path("M28,74 Q4,60 14,36 Q20,14 44,22 Q54,2 76,14 Q100,10 104,36 Q114,60 92,74Z", WHITE)
    hat += path("M46,74 Q44,52 52,40 M72,74 Q74,54 68,42", "none", CREAM_DARK, 4)
    hat += path(heart_path(60, 86, 7), PINK, width=3)
    sk.part("hat", 120, 104, hat)
    arm = rect(8, 6, 28, 58, 14, CREAM) + ellipse(22, 56, 14, 10, CREAM, outline=None)
    sk.part("arm", 44, 70, arm)
    sk.part("whisk", 40, 96, line(20, 94, 20, 54, WOOD, 9) +
            "".join(path(f"M20,56 Q{20 + dx},30 20,6", "none", "#9FAEBB", 4) for dx in (-16, -6, 6, 16)))

    sk.bone("body", y=12)
    sk.bone("face", "body", y=92)
    sk.bone("hat", "body", y=176)
    sk.bone("arm_l", "body", x=-62, y=72, rotation=-125)
    sk.bone("arm_r", "body", x=62, y=72, rotation=-55)
    sk.bone("whisk", "arm_l", x=50, rotation=-115)
    sk.slot("feet", "root", "feet", y=16)
    sk.slot("body", "body", "body", y=80)
    sk.slot("face", "face", "face", extra=("face_blink",))
    sk.slot("hat", "hat", "hat")
    # the arm drawing hangs down from its shoulder; turned so the hand lies along the bone
    sk.slot("whisk", "whisk", "whisk", x=40, rotation=-90)
    sk.slot("arm_l", "arm_l", "arm", x=26, rotation=90)
    sk.slot("arm_r", "arm_r", "arm", x=26, rotation=90)

    a = sk.animation("animation", "3.2 s idle loop: breathes, blinks, waves the right arm, wobbles the hat")
    a.scale("body", [(0, 1, 1), (0.8, 1.03, 0.96), (1.6, 1, 1), (2.4, 1.03, 0.96), (3.2, 1, 1)])
    a.translate("body", [(0, 0, 0), (0.8, 0, -3), (1.6, 0, 0), (2.4, 0, -3), (3.2, 0, 0)])
    a.rotate("hat", [(0, 0), (0.8, -5), (1.6, 3), (2.4, -4), (3.2, 0)])
    a.translate("face", [(0, 0, 0), (1.6, 0, 0), (1.9, 4, 2), (2.8, 4, 2), (3.2, 0, 0)])
    a.rotate("arm_l", [(0, 0), (0.4, 10), (0.8, -6), (1.2, 10), (1.6, 0), (3.2, 0)])
    a.rotate("arm_r", [(0, 0), (1.6, 0, BACK_OUT), (1.85, 115), (2.05, 90), (2.25, 120), (2.45, 90),
                       (2.65, 115), (3.0, 0), (3.2, 0)])
    a.attachment("face", [(0, "face"), (0.9, "face_blink"), (1.05, "face"), (2.95, "face_blink"), (3.1, "face")])
    return sk


# --- kaishianniu: the big start button ----------------------------------------------------

def start_button():
    sk = Skeleton("kaishianniu", "the big start button: a round strawberry button with a white play triangle, "
                  "a pulsing ring and two spinning stars", "centre of the button")
    sk.part("ring", 240, 240, circle(120, 120, 108, "none", BUTTER, 12) + circle(120, 120, 108, "none", WHITE, 4,
                                                                                 extra='opacity="0.8"'))
    btn = circle(100, 108, 90, PINK_DARK, width=6) + circle(100, 98, 90, PINK, width=6)
    btn += circle(100, 98, 74, "none", PINK_LIGHT, 6, extra='opacity="0.7"')
    btn += shine(66, 58, 28, 14)
    sk.part("button", 200, 206, btn)
    from common import rounded_polygon
    sk.part("play", 90, 96, path(rounded_polygon([(18, 10), (80, 48), (18, 86)], 12), WHITE, width=6))
    sparkle_part(sk, "sparkle", 40)

    sk.bone("ring")
    sk.bone("button")
    sk.bone("play", "button", x=6, y=5)
    sk.bone("star1", x=-92, y=80)
    sk.bone("star2", x=96, y=-70)
    sk.slot("ring", "ring", "ring", color="ffffffcc")
    sk.slot("button", "button", "button", y=-5)
    sk.slot("play", "play", "play")
    sk.slot("star1", "star1", "sparkle")
    sk.slot("star2", "star2", "sparkle")

    a = sk.animation("animation", "1.2 s pulse loop: the button breathes, the ring swells and fades, stars spin")
    a.scale("button", [(0, 1, 1), (0.3, 1.1, 1.1), (0.6, 0.97, 0.97), (0.8, 1.02, 1.02), (1.2, 1, 1)])
    a.scale("play", [(0, 1, 1), (0.3, 1.12, 1.12), (0.6, 1, 1), (1.2, 1, 1)])
    a.scale("ring", [(0, 0.85, 0.85, EASE_OUT), (1.2, 1.3, 1.3)])
    a.color("ring", [(0, "ffffffff", EASE_OUT), (1.2, "ffffff00")])
    a.rotate("star1", [(0, 0, None), (1.2, -144)])
    a.rotate("star2", [(0, 0, None), (1.2, 144)])
    a.scale("star1", [(0, 0.6, 0.6), (0.6, 1.2, 1.2), (1.2, 0.6, 0.6)])
    a.scale("star2", [(0, 1.2, 1.2), (0.6, 0.6, 0.6), (1.2, 1.2, 1.2)])
    return sk


# --- dangao_logo: the game's cake logo with the wordmark ------------------------------------

def cake_logo():
    from ui import wordmark
    sk = Skeleton("dangao_logo", "the game's cake logo: a two-tier strawberry cake with a cherry and the wordmark "
                  "\"Brindlebake\" on a pink ribbon, with three twinkling stars", "bottom centre of the cake plate")
    sk.part("plate", 300, 40, path("M6,10 Q150,50 294,10 L280,4 L20,4Z", WHITE, width=5))
    t1 = rect(6, 6, 228, 104, 24, PINK_LIGHT)
    t1 += path("M6,34 " + "".join(f"Q{6 + 28.5 * i + 14},{64 if i % 2 == 0 else 50} {6 + 28.5 * (i + 1)},34 "
                                  for i in range(8)) + "L234,24 Q234,6 216,6 L24,6 Q6,6 6,24Z", WHITE)
    t1 += rect(6, 6, 228, 104, 24, "none")
    for i in range(5):
        t1 += circle(40 + 40 * i, 84, 7, BERRY, width=3)
    sk.part("tier_bottom", 240, 116, t1)
    t2 = rect(6, 6, 152, 88, 22, BUTTER_LIGHT)
    t2 += path("M6,30 " + "".join(f"Q{6 + 30.4 * i + 15},{58 if i % 2 == 0 else 44} {6 + 30.4 * (i + 1)},30 "
                                  for i in range(5)) + "L158,22 Q158,6 142,6 L22,6 Q6,6 6,22Z", PINK)
    t2 += rect(6, 6, 152, 88, 22, "none")
    sk.part("tier_top", 164, 100, t2)
    sk.part("cream", 90, 44, path("M8,40 Q6,8 45,6 Q84,8 82,40Z", WHITE))
    sk.part("cherry", 48, 62, path("M24,32 Q30,10 44,4", "none", CHOC, 5) + circle(22, 40, 18, BERRY, width=5)
            + shine(15, 33, 6, 4))
    rib = path("M6,30 L60,20 L60,110 L6,120 L30,70Z", PINK_DARK) + path("M454,30 L400,20 L400,110 L454,120 L430,70Z", PINK_DARK)
    rib += path("M44,14 Q230,-12 416,14 L416,104 Q230,78 44,104Z", PINK)
    rib += path("M54,24 Q230,0 406,24", "none", PINK_LIGHT, 5, extra='opacity="0.8"')
    rib += wordmark(230, 56, 62)
    sk.part("ribbon", 460, 126, group(rib, "translate(0 2)"))
    sparkle_part(sk, "sparkle", 40)

    sk.bone("cake")
    sk.bone("tier_bottom", "cake", y=18)
    sk.bone("tier_top", "tier_bottom", y=100)
    sk.bone("cream", "tier_top", y=84)
    sk.bone("cherry", "cream", y=26)
    sk.bone("ribbon", x=0, y=-30)
    sk.bone("star1", x=-190, y=230)
    sk.bone("star2", x=170, y=280)
    sk.bone("star3", x=205, y=160)
    sk.slot("plate", "cake", "plate", y=12)
    sk.slot("tier_bottom", "tier_bottom", "tier_bottom", y=52)
    sk.slot("tier_top", "tier_top", "tier_top", y=44)
    sk.slot("cream", "cream", "cream", y=12)
    sk.slot("cherry", "cherry", "cherry", x=2, y=20)
    sk.slot("ribbon", "ribbon", "ribbon")
    for i in range(3):
        sk.slot(f"star{i + 1}", f"star{i + 1}", "sparkle")

    a = sk.animation("dg_chuxian", "1.0 s, plays once: the cake pops up, the top tier drops on, "
                     "the cherry pops, the ribbon unrolls, the stars light up")
    a.scale("cake", [(0, 0, 0, EASE_OUT), (0.3, 1.12, 1.12), (0.42, 0.95, 0.95), (0.5, 1, 1)])
    a.translate("tier_top", [(0, 0, 260, None), (0.2, 0, 260, EASE_IN), (0.42, 0, 0), (0.5, 0, 8, EASE_IN), (0.58, 0, 0)])
    a.scale("tier_bottom", [(0, 1, 1), (0.42, 1, 1), (0.48, 1.06, 0.92), (0.58, 1, 1)])
    a.scale("cream", [(0, 0, 0, None), (0.5, 0, 0, EASE_OUT), (0.62, 1.15, 1.15), (0.7, 1, 1)])
    a.scale("cherry", [(0, 0, 0, None), (0.58, 0, 0, EASE_OUT), (0.7, 1.35, 1.35), (0.8, 1, 1)])
    a.scale("ribbon", [(0, 0, 0, "stepped"), (0.55, 0.05, 0.6, BACK_OUT), (0.8, 1, 1)])
    for i in range(3):
        st = 0.7 + i * 0.08
        a.color(f"star{i + 1}", [(0, "ffffff00", None), (st, "ffffff00"), (st + 0.15, "ffffffff")])
        a.scale(f"star{i + 1}", [(0, 0, 0, None), (st, 0, 0, BACK_OUT), (st + 0.15, 1, 1)])

    b = sk.animation("dg_daiji", "2.0 s idle loop: the cake breathes, the cherry wobbles, the ribbon bobs, stars twinkle")
    b.scale("cake", [(0, 1, 1), (0.5, 1.02, 0.97), (1.0, 1, 1), (1.5, 1.02, 0.97), (2.0, 1, 1)])
    b.rotate("cherry", [(0, 0), (0.5, -12), (1.0, 0), (1.5, 10), (2.0, 0)])
    b.rotate("tier_top", [(0, 0), (0.5, -1.5), (1.5, 1.5), (2.0, 0)])
    b.translate("ribbon", [(0, 0, 0), (1.0, 0, 5), (2.0, 0, 0)])
    b.rotate("ribbon", [(0, 0), (0.5, 1), (1.5, -1), (2.0, 0)])
    for i in range(3):
        ph = i * 0.66
        b.scale(f"star{i + 1}", [(0, 1, 1), (0.4 + ph / 2, 0.55, 0.55), (1.2 + ph / 3, 1.15, 1.15), (2.0, 1, 1)])
        b.rotate(f"star{i + 1}", [(0, 0, None), (2.0, 72 if i % 2 == 0 else -72)])
        b.color(f"star{i + 1}", [(0, "ffffffff"), (0.4 + ph / 2, "ffffff66"), (1.2 + ph / 3, "ffffffff"), (2.0, "ffffffff")])
    return sk


def skeletons():
    return [loading(), tovrelin(), start_button(), cake_logo()]
