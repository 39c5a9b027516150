#!/usr/bin/env python3
"""Builds the art of the finished cake and the eating screen: the girl, the count-in
pictures, the bite brush, the buttons, the candle flame and the crumbs.

  art/finish/*.py                 the drawings, the girl's skeleton and the particle settings
  Resources/Ani/chidangao.*       the girl (Spine 3.8 JSON, atlas, page)
  Resources/UI/dt_chidangao/, Resources/UI/dt_jiesuan/   screen pictures
  Resources/Particles/effect_lazhu.plist, effect_dangaozhazi.plist and their textures
  art/MANIFEST-finish.md          lists all of them (checked here, written by hand)

Uses the cooking build's skeleton steps and the steps all part builds share (part_build.py)
as they are; the output depends only on the sources, so a second run changes nothing.

  build_finish.py            build everything and check it
  build_finish.py --check    only check the built files
"""

import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ART = os.path.join(ROOT, "art", "finish")
MANIFEST = os.path.join(ROOT, "art", "MANIFEST-finish.md")

sys.path.insert(0, HERE)
sys.path.insert(0, ART)

import build_cooking as cooking  # noqa: E402
import part_build  # noqa: E402


def log(msg):
    print(f"build-finish: {msg}", flush=True)


def fail(msg):
    raise SystemExit(f"build-finish: {msg}")


def specs():
    import girl
    return [(girl.chidangao(), {"animations": girl.ANIMATIONS, "lengths": girl.LENGTHS})]


def main(argv):
    import pictures
    skels = specs()
    assets = pictures.assets()
    plists = pictures.plists()
    part_build.check_manifest(MANIFEST, cooking.outputs(skels, assets, plists), fail)
    if len(argv) > 1 and argv[1] == "--check":
        cooking.check_built(skels, plists)
        log("the girl, particle files and manifest check out")
        return 0
    with tempfile.TemporaryDirectory() as tmp:
        n = cooking.build_all(skels, assets, plists, tmp, fail)
    log(f"{len(assets)} images, {len(skels)} skeletons, {len(plists)} particle files; {n} files changed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
