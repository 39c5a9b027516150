"""Checks of built skeletons and particle files, run by build.py.

A skeleton passes when it is Spine 3.8 JSON, every bone and slot it names
exists, every attachment has an atlas region, and the animations the game
asks for are there. A particle plist passes when it is an XML plist whose
texture file sits beside it and whose particle count stays modest.
"""

import os
import plistlib

MAX_PARTICLES = 150


def atlas_regions(text):
    """Region names of a libGDX text atlas (lines without ':' after a page's keys)."""
    names, expect_page = set(), True
    for raw in text.splitlines():
        line = raw.strip()
        if not line:
            expect_page = True
            continue
        if ":" in line:
            continue
        if expect_page:
            expect_page = False
        else:
            names.add(line)
    return names


def check(data, regions, required_animations):
    problems = []
    sk = data.get("skeleton", {})
    if not str(sk.get("spine", "")).startswith("3.8"):
        problems.append("skeleton.spine is not 3.8")
    bones = [b["name"] for b in data.get("bones", [])]
    if not bones or "parent" in data["bones"][0]:
        problems.append("the first bone must be the root")
    for b in data.get("bones", [])[1:]:
        if b.get("parent") not in bones[: bones.index(b["name"])]:
            problems.append(f"bone {b['name']}: parent {b.get('parent')} not listed before it")
    slots = {}
    for s in data.get("slots", []):
        if s.get("bone") not in bones:
            problems.append(f"slot {s.get('name')}: unknown bone {s.get('bone')}")
        slots[s["name"]] = s
    skin_att = {}
    for skin in data.get("skins", []):
        for slot, atts in skin.get("attachments", {}).items():
            if slot not in slots:
                problems.append(f"skin {skin.get('name')}: unknown slot {slot}")
            for att_name, att in atts.items():
                skin_att.setdefault(slot, set()).add(att_name)
                kind = att.get("type", "region")
                region = att.get("path", att_name)
                if kind in ("region", "mesh") and region not in regions:
                    problems.append(f"attachment {slot}/{att_name}: no atlas region '{region}'")
    for s in slots.values():
        a = s.get("attachment")
        if a and a not in skin_att.get(s["name"], set()):
            problems.append(f"slot {s['name']}: set-up attachment {a} is not in the skin")
    anims = data.get("animations", {})
    for name in required_animations:
        if name not in anims:
            problems.append(f"animation '{name}' is missing")
    for name, anim in anims.items():
        for bone, tls in anim.get("bones", {}).items():
            if bone not in bones:
                problems.append(f"animation {name}: unknown bone {bone}")
            for kind, keys in tls.items():
                if kind not in ("rotate", "translate", "scale", "shear"):
                    problems.append(f"animation {name}: bone {bone}: unknown timeline {kind}")
                times = [k.get("time", 0) for k in keys]
                if times != sorted(times):
                    problems.append(f"animation {name}: bone {bone} {kind}: keys out of order")
        for slot, tls in anim.get("slots", {}).items():
            if slot not in slots:
                problems.append(f"animation {name}: unknown slot {slot}")
            for k in tls.get("attachment", []):
                if k.get("name") and k["name"] not in skin_att.get(slot, set()):
                    problems.append(f"animation {name}: slot {slot}: unknown attachment {k['name']}")
    return problems


def check_plist(data, texture_dir):
    try:
        d = plistlib.loads(data, fmt=plistlib.FMT_XML)
    except Exception as e:  # plistlib raises several kinds
        return f"not an XML plist ({e})"
    for key in ("maxParticles", "particleLifespan", "duration", "emitterType", "textureFileName"):
        if key not in d:
            return f"missing key {key}"
    if d.get("textureImageData"):
        return "embeds its texture; it should name the file beside it"
    if not (0 < d["maxParticles"] <= MAX_PARTICLES):
        return f"maxParticles {d['maxParticles']} is not within 1..{MAX_PARTICLES}"
    tex = os.path.join(texture_dir, d["textureFileName"])
    if not os.path.isfile(tex):
        return f"texture {d['textureFileName']} is not beside the plist"
    return None
