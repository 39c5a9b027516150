#!/usr/bin/env python3
"""Draws the game's application icon: the two-tier cake of the title screen on a
butter-yellow tile with the title's white polka dots.

  art/icon/brindlebake.svg            the icon's SVG (installed as the scalable icon)
  desktop/icons/<N>/brindlebake.png   the same at 48, 128, 256 and 512 px

The cake is the title screen's own drawing (ui.cake_emblem), so the icon follows
the art when the cake is redrawn. Only changed files are rewritten.

  build_icon.py            build the icon
  build_icon.py --check    fail if the built files differ from what the sources draw
"""

import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SVG_PATH = os.path.join(ROOT, "art", "icon", "brindlebake.svg")
PNG_DIR = os.path.join(ROOT, "desktop", "icons")
SIZES = (48, 128, 256, 512)

sys.path.insert(0, os.path.join(ROOT, "art", "drawings"))
sys.path.insert(0, HERE)

import build  # noqa: E402  (rasterise, write_if_changed)
import ui  # noqa: E402
from common import svg, rect, BUTTER_LIGHT, CHOC, WHITE  # noqa: E402

BOX = 512
# The cake drawing spans 300 x 328 units with its plate's bottom at base_y + 22.
CAKE_SCALE = 1.25
CAKE_BASE_Y = 256 + (306 - 22) / 2 * CAKE_SCALE


def icon_svg():
    b = rect(16, 16, BOX - 32, BOX - 32, 104, BUTTER_LIGHT, CHOC, 12)
    dots = ""
    for j, y in enumerate(range(60, BOX - 40, 64)):
        for x in range(60 + (32 if j % 2 else 0), BOX - 40, 64):
            dots += f'<circle cx="{x}" cy="{y}" r="9" fill="{WHITE}" opacity="0.8"/>'
    b += f'<g clip-path="url(#tile)">{dots}</g>'
    b += ui.cake_emblem(BOX / 2, CAKE_BASE_Y, CAKE_SCALE)
    defs = f'<clipPath id="tile"><rect x="22" y="22" width="{BOX - 44}" height="{BOX - 44}" rx="98"/></clipPath>'
    return svg(BOX, BOX, b, defs)


def png_path(size):
    return os.path.join(PNG_DIR, str(size), "brindlebake.png")


def main(argv):
    text = icon_svg()
    with tempfile.TemporaryDirectory() as tmp:
        if "--check" in argv:
            stale = []
            with open(SVG_PATH, encoding="utf-8") as fh:
                if fh.read() != text:
                    stale.append(SVG_PATH)
            for size in SIZES:
                out = os.path.join(tmp, f"{size}.png")
                build.rasterise(text, size, size, out, tmp)
                with open(out, "rb") as a, open(png_path(size), "rb") as b:
                    if a.read() != b.read():
                        stale.append(png_path(size))
            if stale:
                raise SystemExit("build-icon: out of date (run tools/build-assets/build_icon.py): " + ", ".join(stale))
            build.log("icon checks out")
            return 0
        changed = build.write_if_changed(SVG_PATH, text)
        for size in SIZES:
            changed += build.rasterise(text, size, size, png_path(size), tmp)
    build.log(f"icon at {', '.join(map(str, SIZES))} px; {changed} files changed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
