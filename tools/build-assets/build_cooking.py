#!/usr/bin/env python3
"""Builds the cooking art: the hint hand, the eight ingredients, their particle files and
the pictures of the fridge desk and the pouring screen.

  art/cooking/*.py                the drawings, skeletons and particle settings
  Resources/Ani/shouzhi.*, Resources/Ani/cailiao_*.*     skeletons (Spine 3.8 JSON, atlas, page)
  Resources/Particles/effect_{mianfen,tang,niunai,shui}.plist and their textures
  Resources/UI/dt_bingxiang/, Resources/UI/dt_daoliao/   screen pictures
  art/MANIFEST-cooking.md         lists all of them (checked here, written by hand)

Uses the frame build's helpers (build.py, atlas_pack.py, skeleton_check.py) as they are, and
the steps all part builds share (part_build.py).
The output depends only on the sources, so a second run changes nothing.

  build_cooking.py                    build everything and check it
  build_cooking.py --check            only check the built files
  build_cooking.py --preview DIR      also write pose sheets and screen mock-ups to DIR
"""

import json
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
RES = os.path.join(ROOT, "Resources")
ART = os.path.join(ROOT, "art", "cooking")
MANIFEST = os.path.join(ROOT, "art", "MANIFEST-cooking.md")

sys.path.insert(0, HERE)
sys.path.insert(0, ART)

import build as frame_build  # noqa: E402  (rasterise, write_if_changed)
import atlas_pack  # noqa: E402
import part_build  # noqa: E402
import skeleton_check  # noqa: E402

SOUND_IDS = range(0, 51)


def log(msg):
    print(f"build-cooking: {msg}", flush=True)


def fail(msg):
    raise SystemExit(f"build-cooking: {msg}")


# --- checks ------------------------------------------------------------------------------

def check_skeleton(name, data, regions, spec):
    """Problems of one skeleton; spec says what the game needs of it."""
    problems = skeleton_check.check(data, regions, spec.get("animations", []))
    slots = {s["name"]: s for s in data.get("slots", [])}
    bones = {b["name"] for b in data.get("bones", [])}
    skin = {}
    for sn in data.get("skins", []):
        for slot, atts in sn.get("attachments", {}).items():
            skin.setdefault(slot, {}).update(atts)
    for slot, atts in skin.items():
        for att_name, att in atts.items():
            if att.get("type") == "boundingbox":
                n = att.get("vertexCount", 0)
                if n < 3 or len(att.get("vertices", [])) != 2 * n:
                    problems.append(f"bounding box {slot}/{att_name}: needs >= 3 points, has {n}")
    if spec.get("touch"):
        att = skin.get("001", {}).get("001")
        if "001" not in slots or not att or att.get("type") != "boundingbox":
            problems.append('slot "001" with bounding box "001" is missing')
        elif slots["001"].get("attachment") != "001":
            problems.append('slot "001" does not show bounding box "001" in the set-up pose')
    for b in spec.get("bones", []):
        if b not in bones:
            problems.append(f'bone "{b}" is missing')
    declared = data.get("events", {})
    for anim_name, anim in data.get("animations", {}).items():
        for ev in anim.get("events", []):
            en = ev.get("name")
            if en not in declared:
                problems.append(f"animation {anim_name}: event {en} is not declared")
            if en == "effect":
                pf = ev.get("string", "")
                if not pf or not os.path.isfile(os.path.join(RES, pf)):
                    problems.append(f"animation {anim_name}: effect event names missing particle file '{pf}'")
                if "effect" not in bones:
                    problems.append(f"animation {anim_name}: effect events but no effect bone")
            elif en == "sound":
                if ev.get("int") not in SOUND_IDS:
                    problems.append(f"animation {anim_name}: sound event without a sound id 0..50")
    for anim_name, length in spec.get("lengths", {}).items():
        got = animation_length(data["animations"].get(anim_name, {}))
        if abs(got - length) > 1e-3:
            problems.append(f"animation {anim_name} lasts {got:.3f} s, the game needs {length} s")
    return problems


def animation_length(anim):
    t = 0.0
    for tls in list(anim.get("bones", {}).values()) + list(anim.get("slots", {}).values()):
        for keys in tls.values():
            if keys:
                t = max(t, keys[-1].get("time", 0))
    for e in anim.get("events", []):
        t = max(t, e.get("time", 0))
    return t


# --- building ----------------------------------------------------------------------------

def build_skeleton(sk, spec, tmp):
    packed = atlas_pack.pack(sk.parts)
    page = atlas_pack.page_svg(packed)
    changed = frame_build.rasterise(page, packed.width, packed.height, os.path.join(RES, "Ani", f"{sk.name}.png"), tmp)
    atlas = atlas_pack.atlas_text(packed, f"{sk.name}.png")
    doc = json.dumps(sk.data, indent=1) + "\n"
    problems = check_skeleton(sk.name, json.loads(doc), skeleton_check.atlas_regions(atlas), spec)
    if problems:
        fail(f"Ani/{sk.name}.json: " + "; ".join(problems))
    changed += frame_build.write_if_changed(os.path.join(RES, "Ani", f"{sk.name}.atlas"), atlas)
    changed += frame_build.write_if_changed(os.path.join(RES, "Ani", f"{sk.name}.json"), doc)
    return changed


def build_all(skels, assets, plists, tmp, fail=fail):
    """The pictures, then the particle files (their check looks for the textures), then the
    skeletons; the number of files changed."""
    n = part_build.rasterise_assets(assets, tmp)
    n += part_build.build_plists(plists, fail)
    for sk, spec in skels:
        n += build_skeleton(sk, spec, tmp)
    return n


def specs():
    import hand
    import ingredients
    out = [(hand.shouzhi(), {"animations": hand.ANIMATIONS})]
    for kind, sk in zip(ingredients.kinds(), ingredients.skeletons()):
        names = kind.names()
        anims = sorted({n for n in names.values() if n != "null"})
        spec = {"animations": anims, "touch": True, "bones": ["effect"]}
        if kind.pour:
            spec["lengths"] = {"daoru": kind.pour["time"]}
        out.append((sk, spec))
    return out


def outputs(skels, assets, plists):
    files = []
    for sk, _ in skels:
        files += [f"Ani/{sk.name}.json", f"Ani/{sk.name}.atlas", f"Ani/{sk.name}.png"]
    files += [a.path for a in assets]
    files += [f"Particles/{n}" for n in plists]
    return files


def check_built(skels, plists):
    for sk, spec in skels:
        try:
            with open(os.path.join(RES, "Ani", f"{sk.name}.json"), encoding="utf-8") as fh:
                data = json.load(fh)
            with open(os.path.join(RES, "Ani", f"{sk.name}.atlas"), encoding="utf-8") as fh:
                regions = skeleton_check.atlas_regions(fh.read())
        except (OSError, ValueError) as e:
            fail(f"Ani/{sk.name}: {e}")
        problems = check_skeleton(sk.name, data, regions, spec)
        if problems:
            fail(f"Ani/{sk.name}.json: " + "; ".join(problems))
    part_build.check_plists(plists, fail)


def main(argv):
    import screens
    import particle_art
    skels = specs()
    assets = screens.assets() + particle_art.assets()
    plists = particle_art.plists()
    part_build.check_manifest(MANIFEST, outputs(skels, assets, plists), fail)
    if len(argv) > 1 and argv[1] == "--check":
        check_built(skels, plists)
        log("skeletons, particle files and manifest check out")
        return 0
    with tempfile.TemporaryDirectory() as tmp:
        n = build_all(skels, assets, plists, tmp)
        if len(argv) > 2 and argv[1] == "--preview":
            import previews
            previews.write_all(argv[2], skels, tmp)
    log(f"{len(assets)} images, {len(skels)} skeletons, {len(plists)} particle files; {n} files changed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
