#!/usr/bin/env python3
"""Builds the fruit-cutting and stirring art: the six fruits (whole, three pieces, the cut mix,
a falling chunk), the knife, the board and the page arrows, the whisk, the mixer and the
batter skeletons, the stirring particle files, and both screens' backdrops and bowl pictures.

  art/cutstir/*.py                the drawings, skeletons and particle settings
  Resources/Ani/jiaobanqi.*, Resources/Ani/jiaobanqi_02.*, Resources/Ani/jiaoban.*
  Resources/Particles/effect_shoudongjiaobanwusijian_{r,l}.plist, effect_jiaoban.plist, jiaoban_di.png
  Resources/UI/dt_qieshuiguo/, Resources/UI/dt_shuiguo/, Resources/UI/dt_hunhejiaoban/
  art/MANIFEST-cutstir.md         lists all of them (checked here, written by hand)

Uses the frame and cooking builds' helpers and the steps all part builds share (part_build.py)
as they are. The output depends only on the sources, so a second run changes nothing.

  build_cutstir.py                    build everything and check it
  build_cutstir.py --check            only check the built files
  build_cutstir.py --preview DIR      also write pose sheets of the three skeletons to DIR
"""

import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
RES = os.path.join(ROOT, "Resources")
ART = os.path.join(ROOT, "art", "cutstir")

sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "art", "cooking"))
sys.path.insert(0, ART)

import build as frame_build  # noqa: E402  (rasterise)
import build_cooking as cooking  # noqa: E402  (skeleton and particle checks, the build steps)
import part_build  # noqa: E402
import pose_preview  # noqa: E402

MANIFEST = os.path.join(ROOT, "art", "MANIFEST-cutstir.md")


def log(msg):
    print(f"build-cutstir: {msg}", flush=True)


def fail(msg):
    raise SystemExit(f"build-cutstir: {msg}")


def write_previews(out_dir, skels, tmp):
    """One sheet per skeleton: each animation at a few moments, the touch shape outlined in red."""
    os.makedirs(out_dir, exist_ok=True)
    cell = 420
    for sk, spec in skels:
        anims = spec["animations"]
        times = (0, 0.1, 0.3) if "naqi" in anims else (0, 2, 4, 6)
        w, h = cell * len(times), cell * len(anims)
        body = f'<rect width="{w}" height="{h}" fill="#E8E8E8"/>'
        for r, anim in enumerate(anims):
            for c, t in enumerate(times):
                x, y = c * cell + cell / 2, r * cell + cell * 0.8
                body += pose_preview.pose_group(sk, anim, t, x, y)
                if "001" in sk.skin:
                    pts = pose_preview.bbox_points(sk, anim, t, x, y)
                    body += ('<polygon fill="none" stroke="#f00" stroke-width="2" points="'
                             + " ".join(f"{px:.1f},{py:.1f}" for px, py in pts) + '"/>')
                body += f'<path d="M{x - 6},{y} h12 M{x},{y - 6} v12" stroke="#00f" stroke-width="2"/>'
        text = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                f'width="{w}" height="{h}" viewBox="0 0 {w} {h}">{body}</svg>')
        frame_build.rasterise(text, w, h, os.path.join(out_dir, f"pose_{sk.name}.png"), tmp)


def main(argv):
    import cutstir_screens
    import stir_particles
    import stir_tools
    skels = stir_tools.skeletons()
    assets = cutstir_screens.assets() + stir_particles.assets()
    plists = stir_particles.plists()
    part_build.check_manifest(MANIFEST, cooking.outputs(skels, assets, plists), fail)
    if len(argv) > 1 and argv[1] == "--check":
        cooking.check_built(skels, plists)
        log("skeletons, particle files and manifest check out")
        return 0
    with tempfile.TemporaryDirectory() as tmp:
        n = cooking.build_all(skels, assets, plists, tmp, fail)
        if len(argv) > 2 and argv[1] == "--preview":
            write_previews(argv[2], skels, tmp)
    log(f"{len(assets)} images, {len(skels)} skeletons, {len(plists)} particle files; {n} files changed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
