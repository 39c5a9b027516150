#!/usr/bin/env python3
"""Builds the baking art: the moulds with their batter, baking stages, cakes and shadows,
the oven with its doors, glow, bowl and bar, the plates, and the two particle effects of
the mould, oven and plate screens.

  art/baking/*.py                 the drawings and particle settings
  Resources/UI/dt_muju/, Resources/UI/dt_kaoxiang/, Resources/UI/dt_tuopan/   pictures
  Resources/Particles/effect_baokaiqingzhu.plist, effect_jiaobanwudaochu.plist and their textures
  art/MANIFEST-baking.md          lists all of them (checked here, written by hand)

Uses the frame build's helpers (build.py, skeleton_check.py) as they are.
The output depends only on the sources, so a second run changes nothing.

  build_baking.py                 build everything and check it
  build_baking.py --check         only check the built files
"""

import os
import plistlib
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
RES = os.path.join(ROOT, "Resources")
ART = os.path.join(ROOT, "art", "baking")
MANIFEST = os.path.join(ROOT, "art", "MANIFEST-baking.md")

sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "art", "drawings"))
sys.path.insert(0, ART)

import build as frame_build  # noqa: E402  (rasterise, write_if_changed)
import skeleton_check  # noqa: E402  (check_plist)


def log(msg):
    print(f"build-baking: {msg}", flush=True)


def fail(msg):
    raise SystemExit(f"build-baking: {msg}")


def check_manifest(files):
    with open(MANIFEST, encoding="utf-8") as fh:
        text = fh.read()
    missing = [p for p in files if p not in text]
    if missing:
        fail("art/MANIFEST-baking.md does not list " + ", ".join(missing))


def check_plists(plists):
    for name in plists:
        try:
            with open(os.path.join(RES, "Particles", name), "rb") as fh:
                problem = skeleton_check.check_plist(fh.read(), os.path.join(RES, "Particles"))
        except OSError as e:
            problem = str(e)
        if problem:
            fail(f"Particles/{name}: {problem}")


def check_images(assets):
    missing = [a.path for a in assets if not os.path.isfile(os.path.join(RES, a.path))]
    if missing:
        fail("not built: " + ", ".join(missing))


def main(argv):
    import screens
    assets = screens.assets()
    plists = screens.plists()
    check_manifest([a.path for a in assets] + [f"Particles/{n}" for n in plists])
    if len(argv) > 1 and argv[1] == "--check":
        check_images(assets)
        check_plists(plists)
        log("pictures, particle files and manifest check out")
        return 0
    n = 0
    with tempfile.TemporaryDirectory() as tmp:
        for a in assets:
            n += frame_build.rasterise(a.svg, a.width, a.height, os.path.join(RES, a.path), tmp)
    for name, settings in plists.items():   # after the textures: the check looks for them
        data = plistlib.dumps(settings, fmt=plistlib.FMT_XML, sort_keys=True)
        problem = skeleton_check.check_plist(data, os.path.join(RES, "Particles"))
        if problem:
            fail(f"Particles/{name}: {problem}")
        n += frame_build.write_if_changed(os.path.join(RES, "Particles", name), data)
    log(f"{len(assets)} images, {len(plists)} particle files; {n} files changed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
