#!/usr/bin/env python3
"""Builds the baking art: the moulds with their batter, baking stages, cakes and shadows,
the oven with its doors, glow, bowl and bar, the plates, and the two particle effects of
the mould, oven and plate screens.

  art/baking/*.py                 the drawings and particle settings
  Resources/UI/dt_muju/, Resources/UI/dt_kaoxiang/, Resources/UI/dt_tuopan/   pictures
  Resources/Particles/effect_baokaiqingzhu.plist, effect_jiaobanwudaochu.plist and their textures
  art/MANIFEST-baking.md          lists all of them (checked here, written by hand)

Uses the steps all part builds share (part_build.py) as they are.
The output depends only on the sources, so a second run changes nothing.

  build_baking.py                 build everything and check it
  build_baking.py --check         only check the built files
"""

import os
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

import part_build  # noqa: E402


def log(msg):
    print(f"build-baking: {msg}", flush=True)


def fail(msg):
    raise SystemExit(f"build-baking: {msg}")


def check_images(assets):
    missing = [a.path for a in assets if not os.path.isfile(os.path.join(RES, a.path))]
    if missing:
        fail("not built: " + ", ".join(missing))


def main(argv):
    import screens
    assets = screens.assets()
    plists = screens.plists()
    part_build.check_manifest(MANIFEST, [a.path for a in assets] + [f"Particles/{n}" for n in plists], fail)
    if len(argv) > 1 and argv[1] == "--check":
        check_images(assets)
        part_build.check_plists(plists, fail)
        log("pictures, particle files and manifest check out")
        return 0
    n = 0
    with tempfile.TemporaryDirectory() as tmp:
        n += part_build.rasterise_assets(assets, tmp)
    n += part_build.build_plists(plists, fail)  # after the textures: the check looks for them
    log(f"{len(assets)} images, {len(plists)} particle files; {n} files changed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
