"""Draws one pose of a skeleton as SVG: the --pose frame preview of build.py, and the
cooking spots, pose sheets and screen mock-ups (art/cooking/screens.py, previews.py).

Only what our skeletons use: bones with rotate/translate/scale keys (linear,
stepped or bezier), region attachments, slot colour alpha and attachment keys.
"""

import math

import atlas_pack


def _mul(m, n):
    a, b, c, d, e, f = m
    a2, b2, c2, d2, e2, f2 = n
    return (a * a2 + c * b2, b * a2 + d * b2, a * c2 + c * d2, b * c2 + d * d2,
            a * e2 + c * f2 + e, b * e2 + d * f2 + f)


def _trs(x, y, rot, sx, sy):
    r = math.radians(rot)
    co, si = math.cos(r), math.sin(r)
    return (co * sx, si * sx, -si * sy, co * sy, x, y)


def _bezier_share(key, p):
    """Share of the value change after share p of the time, for a key's curve."""
    c = key.get("curve")
    if c is None:
        return p
    if c == "stepped":
        return 0.0
    cx1, cy1 = float(c), key.get("c2", 0.0)
    cx2, cy2 = key.get("c3", 1.0), key.get("c4", 1.0)
    lo, hi = 0.0, 1.0
    for _ in range(40):  # solve x(t) = p
        t = (lo + hi) / 2
        x = 3 * (1 - t) ** 2 * t * cx1 + 3 * (1 - t) * t * t * cx2 + t ** 3
        if x < p:
            lo = t
        else:
            hi = t
    t = (lo + hi) / 2
    return 3 * (1 - t) ** 2 * t * cy1 + 3 * (1 - t) * t * t * cy2 + t ** 3


def _sample(keys, t, fields, default):
    if not keys or t < keys[0].get("time", 0):
        return None
    for i, k in enumerate(keys):
        nxt = keys[i + 1] if i + 1 < len(keys) else None
        if nxt is None:
            return [k.get(fl, default) for fl in fields]
        if t < nxt.get("time", 0):
            t0, t1 = k.get("time", 0), nxt["time"]
            s = _bezier_share(k, (t - t0) / (t1 - t0) if t1 > t0 else 1)
            return [k.get(fl, default) + (nxt.get(fl, default) - k.get(fl, default)) * s for fl in fields]
    return None


def world(data, anim, t):
    """Bone name -> world matrix (a, b, c, d, x, y; y up) of the pose at time t."""
    out = {}
    for b in data["bones"]:
        x, y, rot = b.get("x", 0), b.get("y", 0), b.get("rotation", 0)
        sx, sy = b.get("scaleX", 1), b.get("scaleY", 1)
        tl = anim.get("bones", {}).get(b["name"], {})
        v = _sample(tl.get("rotate", []), t, ["angle"], 0)
        if v:
            rot += v[0]
        v = _sample(tl.get("translate", []), t, ["x", "y"], 0)
        if v:
            x, y = x + v[0], y + v[1]
        v = _sample(tl.get("scale", []), t, ["x", "y"], 1)
        if v:
            sx, sy = sx * v[0], sy * v[1]
        local = _trs(x, y, rot, sx, sy)
        out[b["name"]] = _mul(out[b["parent"]], local) if "parent" in b else local
    return out


def _skin(data):
    skin = {}
    for sn in data.get("skins", []):
        for slot, atts in sn["attachments"].items():
            skin.setdefault(slot, {}).update(atts)
    return skin


def _alpha(slot, st, t):
    """The slot's alpha at time t: its set-up colour, or its colour keys."""
    alpha = int(slot.get("color", "ffffffff")[6:8], 16) / 255
    ck = st.get("color", [])
    if ck and t >= ck[0].get("time", 0):
        for i, k in enumerate(ck):
            nxt = ck[i + 1] if i + 1 < len(ck) else None
            a0 = int(k["color"][6:8], 16) / 255
            if nxt is None:
                return a0
            if t < nxt["time"]:
                a1 = int(nxt["color"][6:8], 16) / 255
                return a0 + (a1 - a0) * _bezier_share(k, (t - k["time"]) / (nxt["time"] - k["time"]))
    return alpha


def animated_bounds(data, step=1 / 30):
    """[x, y, width, height] that holds every attachment in the set-up pose and
    in every animation sampled at `step`, so the box is true while it plays."""
    skin = _skin(data)
    xs, ys = [], []
    anims = [{}] + list(data.get("animations", {}).values())
    for anim in anims:
        end = 0.0
        for tl in anim.get("bones", {}).values():
            for keys in tl.values():
                end = max(end, keys[-1].get("time", 0))
        n = int(end / step) + 1
        for i in range(n + 1):
            t = min(end, i * step)
            w = world(data, anim, t)
            for slot in data.get("slots", []):
                att = skin.get(slot["name"], {}).get(slot.get("attachment"))
                if not att:
                    continue
                local = _trs(att.get("x", 0), att.get("y", 0), att.get("rotation", 0),
                             att.get("scaleX", 1), att.get("scaleY", 1))
                m = _mul(w[slot["bone"]], local)
                for cx, cy in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                    px, py = cx * att["width"] / 2, cy * att["height"] / 2
                    xs.append(m[0] * px + m[2] * py + m[4])
                    ys.append(m[1] * px + m[3] * py + m[5])
    x0, y0 = math.floor(min(xs)), math.floor(min(ys))
    return [x0, y0, math.ceil(max(xs)) - x0, math.ceil(max(ys)) - y0]


def pose_group(sk, anim_name, t, x, y):
    """The pose with the skeleton origin at (x, y) of a y-down canvas."""
    data = sk.data
    anim = data.get("animations", {}).get(anim_name, {})
    w = world(data, anim, t)
    screen = (1, 0, 0, -1, x, y)
    parts = {p.name: p for p in sk.parts}
    skin = _skin(data)
    out = []
    for i, slot in enumerate(data.get("slots", [])):
        name = slot.get("attachment")
        st = anim.get("slots", {}).get(slot["name"], {})
        for k in st.get("attachment", []):
            if k.get("time", 0) <= t:
                name = k.get("name")
        if not name:
            continue
        att = skin.get(slot["name"], {}).get(name)
        part = parts.get(att.get("path", name)) if att else None
        if part is None:
            continue
        alpha = _alpha(slot, st, t)
        if alpha <= 0.001:
            continue
        local = _trs(att.get("x", 0), att.get("y", 0), att.get("rotation", 0),
                     att.get("scaleX", 1) * att.get("width", part.width) / part.width,
                     att.get("scaleY", 1) * att.get("height", part.height) / part.height)
        img = (1, 0, 0, -1, -part.width / 2, part.height / 2)
        m = _mul(_mul(_mul(screen, w[slot["bone"]]), local), img)
        inner = atlas_pack._inner(part, f"p{i}_{slot['name']}_")
        out.append(f'<g transform="matrix({" ".join(f"{v:.4f}" for v in m)})" opacity="{alpha:.3f}">{inner}</g>')
    return "".join(out)


def bbox_points(sk, anim_name, t, x, y, slot="001"):
    """The corners of bounding box `slot` in the pose, on the same canvas as pose_group."""
    data = sk.data
    w = world(data, data.get("animations", {}).get(anim_name, {}), t)
    bone = next(s["bone"] for s in data["slots"] if s["name"] == slot)
    v = sk.skin[slot][slot]["vertices"]
    m = _mul((1, 0, 0, -1, x, y), w[bone])
    return [(m[0] * v[i] + m[2] * v[i + 1] + m[4], m[1] * v[i] + m[3] * v[i + 1] + m[5]) for i in range(0, len(v), 2)]


def setup_svg(sk, margin):
    """The set-up pose in a picture just big enough for the item plus `margin` all round."""
    s = sk.data["skeleton"]
    w, h = int(s["width"] + 2 * margin), int(s["height"] + 2 * margin)
    return pose_group(sk, "", 0, margin - s["x"], margin + s["y"] + s["height"]), w, h


def pose_svg(sk, anim_name, t, margin=20):
    """A whole picture of the pose on grey, the box that holds every animation plus
    `margin`, with a red cross on the skeleton origin."""
    data = sk.data
    data["skeleton"]["x"], data["skeleton"]["y"], data["skeleton"]["width"], data["skeleton"]["height"] = \
        animated_bounds(data)
    s = data["skeleton"]
    bx, by = s["x"] - margin, s["y"] - margin
    w, h = int(s["width"] + 2 * margin), int(s["height"] + 2 * margin)
    body = (f'<rect width="{w}" height="{h}" fill="#E8E8E8"/>'
            f'<path d="M{-bx - 6},{by + h} h12 M{-bx},{by + h - 6} v12" stroke="#f00" stroke-width="1"/>'
            + pose_group(sk, anim_name, t, -bx, by + h))
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{w}" height="{h}" viewBox="0 0 {w} {h}">' + body + "</svg>")
    return text, w, h
