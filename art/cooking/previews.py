"""Pictures to look at while drawing: pose sheets of every animation and mock-ups of both
screens with the actors where the manifest suggests. Written only with --preview."""

import base64
import os
import rig  # noqa: F401
import pose_preview
import build as frame_build

RES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Resources")


def _pose_group(sk, anim, t, x, y, bbox=False):
    out = pose_preview.pose_group(sk, anim, t, x, y)
    if bbox:
        pts = " ".join(f"{px:.1f},{py:.1f}" for px, py in pose_preview.bbox_points(sk, anim, t, x, y))
        out += f'<polygon points="{pts}" fill="none" stroke="#00f" stroke-width="1.5"/>'
    return out


def _embed(path_, x, y, w, h):
    with open(path_, "rb") as fh:
        data = base64.b64encode(fh.read()).decode()
    kind = "jpeg" if path_.endswith(".jpg") else "png"
    return f'<image x="{x}" y="{y}" width="{w}" height="{h}" xlink:href="data:image/{kind};base64,{data}"/>'


def _svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{w}" '
            f'height="{h}" viewBox="0 0 {w} {h}"><rect width="{w}" height="{h}" fill="#E8E8E8"/>{body}</svg>')


def pose_sheet(sk, cell=210):
    anims = list(sk.data["animations"].keys())
    cols = 7
    body = ""
    for r, a in enumerate(anims):
        from build_cooking import animation_length
        length = animation_length(sk.data["animations"][a]) or 0.0
        for c in range(cols):
            t = length * c / (cols - 1)
            cx, cy = c * cell + cell / 2, r * cell + cell * 0.78
            body += f'<text x="{c * cell + 4}" y="{r * cell + 14}" font-size="12" font-family="sans-serif">{a} {t:.2f}</text>'
            body += _pose_group(sk, a, t, cx, cy, bbox=(c == 0 and "001" in sk.skin))
            body += f'<path d="M{cx - 5},{cy} h10 M{cx},{cy - 5} v10" stroke="#f00"/>'
    return _svg(cols * cell, len(anims) * cell, body), cols * cell, len(anims) * cell


def desk_mockup(skels, door_open, placed):
    by = {sk.name: sk for sk in skels}
    b = _embed(os.path.join(RES, "UI/dt_bingxiang/bingxiang_bg.jpg"), 0, 0, 640, 960)
    spots = {"mianfen": 90, "tang": 210, "niunai": 322, "shui": 428, "jidan": 540}
    for key, x in spots.items():
        sk = by[f"cailiao_{key}"]
        s = sk.data["skeleton"]
        if key not in placed:
            b += _embed(os.path.join(RES, f"UI/dt_bingxiang/ying_{key}.png"), x - s["width"] / 2 - 6,
                        738 - s["height"] - 6, s["width"] + 12, s["height"] + 12)
    homes = {"niunai": (160, 616), "shui": (252, 616), "mianfen": (352, 616), "tang": (466, 616),
             "jidan": (160, 408), "tangguo": (262, 408), "mogu": (368, 408), "fanqie": (470, 408)}
    for key, (x, y) in homes.items():
        if key in placed:
            b += _pose_group(by[f"cailiao_{key}"], "daiji", 0, spots[key], 738)
        else:
            b += _pose_group(by[f"cailiao_{key}"], "tishi_naqi" if key == "niunai" else "daiji", 0.42, x, 960 - y)
    if door_open:
        b += _embed(os.path.join(RES, "UI/dt_bingxiang/bingxiang_men_kai.png"), 0, 960 - 865, 640, 500)
    else:
        b += _embed(os.path.join(RES, "UI/dt_bingxiang/bingxiang_men_guan.png"), 74, 960 - 856, 492, 482)
    b += _embed(os.path.join(RES, "UI/dt_bingxiang/jindutiao_di.png"), 150, 960 - 905 - 32, 340, 64)
    return _svg(640, 960, b)


def _stream(sk, t, ox, oy):
    """Where the pour's particles are at time t: emitted at the effect bone as of the last
    "effect" event, falling freely (a rough stand-in for the game's particle system)."""
    import random
    import particle_art
    anim = sk.data["animations"]["daoru"]
    events = [e for e in anim.get("events", []) if e["name"] == "effect"]
    if not events:
        return ""
    d = particle_art.plists()[os.path.basename(events[0]["string"])]
    rnd = random.Random(1)
    rate = d["maxParticles"] / d["particleLifespan"]
    t0 = events[0]["time"]
    out = ""
    n = int((min(t, t0 + d["duration"]) - t0) * rate)
    for i in range(max(0, n)):
        te = t0 + i / rate
        ev = [e for e in events if e["time"] <= te][-1]
        m = pose_preview.world(sk.data, anim, ev["time"])["effect"]
        life = d["particleLifespan"] + rnd.uniform(-1, 1) * d["particleLifespanVariance"]
        age = t - te
        if age > life:
            continue
        import math
        ang = math.radians(d["angle"] + rnd.uniform(-1, 1) * d["angleVariance"])
        sp = d["speed"] + rnd.uniform(-1, 1) * d["speedVariance"]
        px = ox + m[4] + rnd.uniform(-1, 1) * d["sourcePositionVariancex"] + sp * math.cos(ang) * age
        py = oy + m[5] + sp * math.sin(ang) * age + 0.5 * d["gravityy"] * age * age
        k = age / life
        size = d["startParticleSize"] + (d["finishParticleSize"] - d["startParticleSize"]) * k
        a = d["startColorAlpha"] + (d["finishColorAlpha"] - d["startColorAlpha"]) * k
        col = "#%02x%02x%02x" % tuple(int(255 * d[f"startColor{c}"]) for c in ("Red", "Green", "Blue"))
        out += f'<circle cx="{px:.1f}" cy="{960 - py:.1f}" r="{size / 2:.1f}" fill="{col}" opacity="{a:.2f}"/>'
    return out


def bowl_mockup(skels, pouring, t, layers):
    by = {sk.name: sk for sk in skels}
    b = _embed(os.path.join(RES, "UI/dt_daoliao/daoliao_bg.jpg"), 0, 0, 640, 960)
    for name in layers:
        b += _embed(os.path.join(RES, f"UI/dt_daoliao/wan_{name}.png"), 120, 960 - 505 - 65, 400, 130)
    homes = {"mianfen": (90, 120), "tang": (205, 96), "jidan": (320, 80), "niunai": (435, 96), "shui": (550, 120)}
    bowl = {"mianfen": (292, 537), "tang": (254, 508), "niunai": (390, 510), "shui": (392, 497), "jidan": (320, 545)}
    for key, (x, y) in homes.items():
        if key != pouring:
            b += _pose_group(by[f"cailiao_{key}"], "daiji", 0, x, 960 - y)
    if pouring:
        x, y = bowl[pouring]
        b += _pose_group(by[f"cailiao_{pouring}"], "daoru", t, x, 960 - y)
        b += _stream(by[f"cailiao_{pouring}"], t, x, y)
    b += _embed(os.path.join(RES, "UI/dt_daoliao/wan_qian.png"), 100, 960 - 440 - 95, 440, 190)
    return _svg(640, 960, b)


def write_all(out_dir, skel_specs, tmp):
    os.makedirs(out_dir, exist_ok=True)
    skels = [sk for sk, _ in skel_specs]
    for sk in skels:
        text, w, h = pose_sheet(sk)
        frame_build.rasterise(text, w, h, os.path.join(out_dir, f"pose_{sk.name}.png"), tmp)
    frame_build.rasterise(desk_mockup(skels, False, ()), 640, 960, os.path.join(out_dir, "desk_closed.png"), tmp)
    frame_build.rasterise(desk_mockup(skels, True, ("niunai", "tang")), 640, 960,
                          os.path.join(out_dir, "desk_open.png"), tmp)
    frame_build.rasterise(bowl_mockup(skels, "mianfen", 1.5, ["mianfen"]), 640, 960,
                          os.path.join(out_dir, "bowl_flour.png"), tmp)
    for key, t, layers in (("niunai", 1.5, ["mianfen", "tang", "niunai"]), ("tang", 1.5, ["mianfen", "tang"]),
                           ("shui", 1.5, ["mianfen", "tang", "niunai", "shui"]),
                           ("jidan", 0.6, ["mianfen", "tang", "niunai", "shui"])):
        frame_build.rasterise(bowl_mockup(skels, key, t, layers), 640, 960,
                              os.path.join(out_dir, f"bowl_{key}.png"), tmp)
    frame_build.rasterise(bowl_mockup(skels, None, 0, ["mianfen", "tang", "niunai", "shui", "jidan"]), 640, 960,
                          os.path.join(out_dir, "bowl_full.png"), tmp)
