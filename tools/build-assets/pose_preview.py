"""Draws one pose of a skeleton as SVG, to look at an animation frame by eye.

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
        if nxt is None or t < nxt.get("time", 0):
            if nxt is None:
                return [k.get(fl, default) for fl in fields]
            t0, t1 = k.get("time", 0), nxt["time"]
            s = _bezier_share(k, (t - t0) / (t1 - t0) if t1 > t0 else 1)
            return [k.get(fl, default) + (nxt.get(fl, default) - k.get(fl, default)) * s for fl in fields]
    return None


def _world(data, anim, t):
    world = {}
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
        world[b["name"]] = _mul(world[b["parent"]], local) if "parent" in b else local
    return world


def _skin(data):
    skin = {}
    for sn in data.get("skins", []):
        for slot, atts in sn["attachments"].items():
            skin.setdefault(slot, {}).update(atts)
    return skin


def _attachment_matrix(world, slot, att):
    local = _trs(att.get("x", 0), att.get("y", 0), att.get("rotation", 0),
                 att.get("scaleX", 1), att.get("scaleY", 1))
    return _mul(world[slot["bone"]], local)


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
            world = _world(data, anim, t)
            for slot in data.get("slots", []):
                att = skin.get(slot["name"], {}).get(slot.get("attachment"))
                if not att:
                    continue
                m = _attachment_matrix(world, slot, att)
                for cx, cy in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                    px, py = cx * att["width"] / 2, cy * att["height"] / 2
                    xs.append(m[0] * px + m[2] * py + m[4])
                    ys.append(m[1] * px + m[3] * py + m[5])
    x0, y0 = math.floor(min(xs)), math.floor(min(ys))
    return [x0, y0, math.ceil(max(xs)) - x0, math.ceil(max(ys)) - y0]


def pose_svg(sk, anim_name, t, margin=20):
    data = sk.data
    data["skeleton"]["x"], data["skeleton"]["y"], data["skeleton"]["width"], data["skeleton"]["height"] = \
        animated_bounds(data)
    anim = data.get("animations", {}).get(anim_name, {})
    world = _world(data, anim, t)
    s = data["skeleton"]
    bx, by = s["x"] - margin, s["y"] - margin
    w, h = int(s["width"] + 2 * margin), int(s["height"] + 2 * margin)
    screen = (1, 0, 0, -1, -bx, by + h)
    parts = {p.name: p for p in sk.parts}
    skin = _skin(data)
    out = [f'<rect width="{w}" height="{h}" fill="#E8E8E8"/>',
           f'<path d="M{-bx - 6},{by + h} h12 M{-bx},{by + h - 6} v12" stroke="#f00" stroke-width="1"/>']
    for slot in data.get("slots", []):
        name = slot.get("attachment")
        st = anim.get("slots", {}).get(slot["name"], {})
        for k in st.get("attachment", []):
            if k.get("time", 0) <= t:
                name = k.get("name")
        alpha = int(slot.get("color", "ffffffff")[6:8], 16) / 255
        ck = st.get("color", [])
        if ck and t >= ck[0].get("time", 0):
            for i, k in enumerate(ck):
                nxt = ck[i + 1] if i + 1 < len(ck) else None
                a0 = int(k["color"][6:8], 16) / 255
                if nxt is None or t < nxt["time"]:
                    if nxt is None:
                        alpha = a0
                    else:
                        a1 = int(nxt["color"][6:8], 16) / 255
                        p = _bezier_share(k, (t - k["time"]) / (nxt["time"] - k["time"]))
                        alpha = a0 + (a1 - a0) * p
                    break
        if not name:
            continue
        att = skin.get(slot["name"], {}).get(name)
        part = parts.get(att.get("path", name)) if att else None
        if part is None:
            continue
        aw, ah = att.get("width", part.width), att.get("height", part.height)
        img = (aw / part.width, 0, 0, -ah / part.height, -aw / 2, ah / 2)
        m = _mul(_mul(screen, _attachment_matrix(world, slot, att)), img)
        inner = atlas_pack._inner(part, f"{slot['name']}_")
        out.append(f'<g transform="matrix({" ".join(f"{v:.4f}" for v in m)})" opacity="{alpha:.3f}">{inner}</g>')
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{w}" height="{h}" viewBox="0 0 {w} {h}">' + "".join(out) + "</svg>")
    return text, w, h
