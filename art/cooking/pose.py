"""Draws one pose of a cooking skeleton as an SVG group, for spots, sheets and mock-ups.

Covers what these skeletons use: bone rotate / translate / scale keys (linear, stepped
or bezier), region attachments, slot colour alpha and attachment keys.
"""

import math

import rig  # noqa: F401
import atlas_pack


def _mul(m, n):
    a, b, c, d, e, f = m
    a2, b2, c2, d2, e2, f2 = n
    return (a * a2 + c * b2, b * a2 + d * b2, a * c2 + c * d2, b * c2 + d * d2, a * e2 + c * f2 + e, b * e2 + d * f2 + f)


def _trs(x, y, rot, sx, sy):
    r = math.radians(rot)
    co, si = math.cos(r), math.sin(r)
    return (co * sx, si * sx, -si * sy, co * sy, x, y)


def _share(key, p):
    c = key.get("curve")
    if c is None:
        return p
    if c == "stepped":
        return 0.0
    x1, y1, x2, y2 = float(c), key.get("c2", 0.0), key.get("c3", 1.0), key.get("c4", 1.0)
    lo, hi = 0.0, 1.0
    for _ in range(40):
        t = (lo + hi) / 2
        if 3 * (1 - t) ** 2 * t * x1 + 3 * (1 - t) * t * t * x2 + t ** 3 < p:
            lo = t
        else:
            hi = t
    t = (lo + hi) / 2
    return 3 * (1 - t) ** 2 * t * y1 + 3 * (1 - t) * t * t * y2 + t ** 3


def _sample(keys, t, fields, default):
    if not keys or t < keys[0].get("time", 0):
        return None
    for i, k in enumerate(keys):
        nxt = keys[i + 1] if i + 1 < len(keys) else None
        if nxt is None:
            return [k.get(fl, default) for fl in fields]
        if t < nxt.get("time", 0):
            t0, t1 = k.get("time", 0), nxt["time"]
            s = _share(k, (t - t0) / (t1 - t0) if t1 > t0 else 1)
            return [k.get(fl, default) + (nxt.get(fl, default) - k.get(fl, default)) * s for fl in fields]
    return None


def world(data, anim, t):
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


def _alpha(slot, st, t):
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
                return a0 + (a1 - a0) * _share(k, (t - k["time"]) / (nxt["time"] - k["time"]))
    return alpha


def pose_group(sk, anim_name, t, x, y):
    """The pose with the skeleton origin at (x, y) of a y-down canvas."""
    data = sk.data
    anim = data.get("animations", {}).get(anim_name, {})
    w = world(data, anim, t)
    screen = (1, 0, 0, -1, x, y)
    parts = {p.name: p for p in sk.parts}
    skin = {}
    for sn in data.get("skins", []):
        for slot, atts in sn["attachments"].items():
            skin.setdefault(slot, {}).update(atts)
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
