#!/usr/bin/env python3
"""Builds the decorating art: the cream bases, cream flowers, fruit and ornaments of the
decorating screen with their list icons, the piece handle, the candles with the candle
table, and the layouts of the decorating and candle screens.

  art/decor/*.py                  the drawings, the candle rows and the two layouts
  Resources/UI/dt_zhuangshi/, Resources/UI/dt_dangaopeizhuangshi/   pictures
  Resources/UI/dt_zhuangshi/pieces.png, .atlas   the pieces and their handle on one atlas page
  Resources/Config/Candle.json    where each candle's flame sits on its picture
  Resources/UI/UI_ZhuangshiWin.json, Resources/UI/UI_SelectCandleWin.json   layouts
  art/MANIFEST-decor.md           lists all of them (checked here, written by hand)

Uses the frame build's helpers (build.py) and the steps all part builds share (part_build.py)
as they are. The output depends only on the sources (and on the mould pictures the cream
bases are fitted to), so a second run changes nothing.

  build_decor.py            build everything and check it
  build_decor.py --check    only check the manifest and the candle table
"""

import json
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
RES = os.path.join(ROOT, "Resources")
ART = os.path.join(ROOT, "art", "decor")
MANIFEST = os.path.join(ROOT, "art", "MANIFEST-decor.md")

sys.path.insert(0, HERE)
sys.path.insert(0, ART)

import atlas_pack  # noqa: E402
import build as frame_build  # noqa: E402  (write_if_changed, build_atlas)
import part_build  # noqa: E402


def log(msg):
    print(f"build-decor: {msg}", flush=True)


def fail(msg):
    raise SystemExit(f"build-decor: {msg}")


def all_assets():
    import candles
    out = candles.assets()
    try:
        import pieces
        out += pieces.assets()
    except ImportError:
        pass
    return out


def texts():
    """Files written as text: the candle table and the layouts."""
    import candles
    out = {"Config/Candle.json": candles.candle_json()}
    try:
        import layouts
        out.update(layouts.texts())
    except ImportError:
        pass
    return out


def check_candles():
    import candles
    with open(os.path.join(RES, "Config", "Candle.json"), encoding="utf-8") as fh:
        rows = json.load(fh)
    for r in rows:
        for key in ("ID", "Name", "Tag", "PosX", "PosY"):
            if key not in r:
                fail(f"Config/Candle.json: row {r} lacks \"{key}\"")
        if r["Tag"] % 100 != r["ID"] or not 900 <= r["Tag"] <= 999:
            fail(f"Config/Candle.json: row {r} has a tag that does not match its ID")
        if not (0 <= r["PosX"] <= candles.W and 0 <= r["PosY"] <= candles.H):
            fail(f"Config/Candle.json: row {r} puts the flame outside the picture")
        if not os.path.isfile(os.path.join(RES, "UI", "dt_zhuangshi", f"lazhu_0{r['ID']}.png")):
            fail(f"Config/Candle.json: no picture for candle {r['ID']}")


def atlas_files():
    """The pieces' atlas page and its text, when the pieces are drawn."""
    try:
        import pieces
    except ImportError:
        return []
    return [f"{pieces.ATLAS_DIR}/{pieces.ATLAS_NAME}.png", f"{pieces.ATLAS_DIR}/{pieces.ATLAS_NAME}.atlas"]


def build_piece_atlas(assets, tmp):
    """Packs the pieces and their handle onto one page; the number of files changed."""
    try:
        import pieces
    except ImportError:
        return 0
    wanted = pieces.atlas_paths()
    by_path = {a.path: a for a in assets}
    missing = [p for p in wanted if p not in by_path]
    if missing:
        fail("the pieces' atlas lacks " + ", ".join(missing))
    parts = [atlas_pack.Part(p, by_path[p].svg, by_path[p].width, by_path[p].height) for p in wanted]
    _, changed = frame_build.build_atlas(parts, pieces.ATLAS_DIR, pieces.ATLAS_NAME, tmp, squarest=True)
    return changed


def main(argv):
    assets = all_assets()
    txt = texts()
    part_build.check_manifest(MANIFEST, [a.path for a in assets] + list(txt) + atlas_files(), fail)
    if len(argv) > 1 and argv[1] == "--check":
        check_candles()
        log("manifest and candle table check out")
        return 0
    n = 0
    with tempfile.TemporaryDirectory() as tmp:
        n += part_build.rasterise_assets(assets, tmp)
        n += build_piece_atlas(assets, tmp)
        for a in assets:
            svg_out = os.path.join(ROOT, "art", "svg", a.path.replace(".png", ".svg"))
            os.makedirs(os.path.dirname(svg_out), exist_ok=True)
            frame_build.write_if_changed(svg_out, a.svg)
    for rel, text in txt.items():
        n += frame_build.write_if_changed(os.path.join(RES, rel), text)
    check_candles()
    log(f"{len(assets)} images, {len(txt)} text files; {n} files changed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
