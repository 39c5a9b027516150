#!/usr/bin/env python3
"""Builds Brindlebake's pictures, skeletons and particle files from art/.

  art/drawings/*.py   the drawings (Python that writes SVG with the shared palette)
  art/particles/      Particle Designer plists (copied as they are)
  art/svg/            the SVG the drawings produce (written here, kept for review)
  Resources/UI, Ani, Particles   the built files the game loads
  art/MANIFEST.md     every built file with its size and what it shows

Needs python3, rsvg-convert (librsvg2-bin) and ImageMagick's convert (JPEG).
The output depends only on art/, so running it twice changes nothing.

  build.py                 build everything
  build.py --check         only validate skeletons and particle files already built
  build.py --pose NAME ANIM T [OUT.png]   render one skeleton pose to a PNG
"""

import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ART = os.path.join(ROOT, "art")
RES = os.path.join(ROOT, "Resources")
SVG_OUT = os.path.join(ART, "svg")

sys.path.insert(0, os.path.join(ART, "drawings"))
sys.path.insert(0, HERE)

import atlas_pack  # noqa: E402
import skeleton_check  # noqa: E402
import pose_preview  # noqa: E402
import scenery_check  # noqa: E402


def log(msg):
    print(f"build-assets: {msg}", flush=True)


def write_if_changed(path, data):
    """Writes bytes (or text) only when they differ, so rebuilds leave files alone."""
    if isinstance(data, str):
        data = data.encode("utf-8")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    try:
        with open(path, "rb") as fh:
            if fh.read() == data:
                return False
    except FileNotFoundError:
        pass
    tmp = path + ".tmp-build"
    with open(tmp, "wb") as fh:
        fh.write(data)
    os.replace(tmp, path)
    return True


def run(cmd):
    res = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if res.returncode != 0:
        raise SystemExit(f"build-assets: {' '.join(cmd)} failed: {res.stderr.decode(errors='replace').strip()}")
    return res.stdout


TWIN_DIR = "2x"  # Resources/2x/<path>: every picture again at twice its size, for sharp screens
TWIN_SCALE = 2


def twin_path(out_path):
    """Where the 2x twin of a picture built into Resources goes; None for one built elsewhere
    (a preview) or already a twin."""
    rel = os.path.relpath(os.path.abspath(out_path), RES)
    if rel.startswith(os.pardir) or rel.split(os.sep)[0] == TWIN_DIR:
        return None
    return os.path.join(RES, TWIN_DIR, rel)


def rasterise_one(svg_path, width, height, out_path, tmpdir):
    png = os.path.join(tmpdir, "out.png")
    run(["rsvg-convert", "-w", str(width), "-h", str(height), "-f", "png", "-o", png, svg_path])
    if out_path.endswith(".jpg"):
        jpg = os.path.join(tmpdir, "out.jpg")
        run(["convert", png, "-background", "#FFF4DE", "-flatten", "-strip",
             "-sampling-factor", "2x2", "-quality", "88", jpg])
        png = jpg
    with open(png, "rb") as fh:
        return write_if_changed(out_path, fh.read())


def rasterise(svg_text, width, height, out_path, tmpdir):
    """SVG text to PNG or JPEG (by the output's extension) at exactly width x height; a picture
    built into Resources also gets its twin at twice the size under Resources/2x. The number of
    files changed."""
    src = os.path.join(tmpdir, "in.svg")
    with open(src, "w", encoding="utf-8") as fh:
        fh.write(svg_text)
    changed = int(rasterise_one(src, width, height, out_path, tmpdir))
    twin = twin_path(out_path)
    if twin:
        changed += rasterise_one(src, width * TWIN_SCALE, height * TWIN_SCALE, twin, tmpdir)
    return changed


def svg_path_for(res_path):
    base, _ = os.path.splitext(res_path)
    return os.path.join(SVG_OUT, base + ".svg")


def build_images(assets, tmpdir):
    changed = 0
    for a in assets:
        write_if_changed(svg_path_for(a.path), a.svg)
        if rasterise(a.svg, a.width, a.height, os.path.join(RES, a.path), tmpdir):
            changed += 1
    return changed


def build_atlas(parts, res_dir, name, tmpdir, squarest=False):
    """Packs the parts onto one page: Resources/<res_dir>/<name>.png, drawn through rasterise
    (so it has its 2x twin, as every picture does), and its libGDX text atlas <name>.atlas, in
    points (it serves both sets). `squarest` as atlas_pack.pack. Returns the packing and the
    number of files changed."""
    page_name = f"{name}.png"
    packed = atlas_pack.pack(parts, squarest)
    page_svg = atlas_pack.page_svg(packed)
    write_if_changed(os.path.join(SVG_OUT, res_dir, f"{name}.svg"), page_svg)
    changed = int(bool(rasterise(page_svg, packed.width, packed.height, os.path.join(RES, res_dir, page_name), tmpdir)))
    changed += write_if_changed(os.path.join(RES, res_dir, f"{name}.atlas"), atlas_pack.atlas_text(packed, page_name))
    return packed, changed


def build_skeletons(skeletons, tmpdir):
    changed = 0
    for sk in skeletons:
        packed, n = build_atlas(sk.parts, "Ani", sk.name, tmpdir)
        changed += n
        data = sk.data
        s = data["skeleton"]
        sk.rest_bounds = (s["x"], s["y"], s["width"], s["height"])
        s["x"], s["y"], s["width"], s["height"] = pose_preview.animated_bounds(data)
        sk.bounds = (s["x"], s["y"], s["width"], s["height"])
        doc = json.dumps(data, indent=1, sort_keys=False) + "\n"
        problems = skeleton_check.check(data, atlas_pack.region_names(packed), sk.required_animations)
        if problems:
            raise SystemExit("build-assets: Ani/%s.json: %s" % (sk.name, "; ".join(problems)))
        changed += write_if_changed(os.path.join(RES, "Ani", f"{sk.name}.json"), doc)
        sk.page_size = (packed.width, packed.height)
    return changed


def build_particles(particle_files):
    changed = 0
    src_dir = os.path.join(ART, "particles")
    for name in particle_files:
        with open(os.path.join(src_dir, name), "rb") as fh:
            data = fh.read()
        problem = skeleton_check.check_plist(data, os.path.join(RES, "Particles"))
        if problem:
            raise SystemExit(f"build-assets: art/particles/{name}: {problem}")
        changed += write_if_changed(os.path.join(RES, "Particles", name), data)
    return changed


def manifest(assets, skeletons, particle_files):
    import particles as particle_art
    lines = [
        "# Art manifest",
        "",
        "Written by `tools/build-assets/build.py`; do not edit by hand (change the drawing in",
        "`art/drawings/` and rebuild with `tools/build-assets/build.sh`).",
        "",
        "Paths are relative to `Resources/`. Sizes are pixels, which are design points on the",
        "640 x 960 canvas. PNGs are transparent around their shape; JPEGs are full-screen backdrops.",
        "A `_p` file is the pressed look of the button before it, with the same size.",
        "",
    ]
    groups = {}
    for a in assets:
        groups.setdefault(a.group, []).append(a)
    for g, items in groups.items():
        lines += [f"## {g}", "", "| file | size | shows |", "|---|---|---|"]
        for a in items:
            lines.append(f"| {a.path} | {a.width}x{a.height} | {a.desc} |")
        lines.append("")
    import ui
    lines += ["## Where the pieces sit", "",
              "Design points, origin at the bottom left, y up; positions are of the image centre unless said.", ""]
    import photo
    for where, text in ui.PLACEMENT + photo.PLACEMENT:
        lines.append(f"- {where}: {text}.")
    lines.append("")
    lines += ["## Skeletons (Spine JSON 3.8, libGDX text atlas, one page PNG)", "",
              "Each is `Ani/<name>.json`, `Ani/<name>.atlas` and `Ani/<name>.png`. Sizes are boxes in points",
              "with their bottom-left corner relative to the skeleton's origin (0, 0), which is where the",
              "node is placed (y up): the set-up pose, and the box that holds every pose of every animation.", "",
              "| skeleton | at rest | while animating | origin | animations | shows |", "|---|---|---|---|---|---|"]
    for sk in skeletons:
        x, y, w, h = sk.bounds
        rx, ry, rw, rh = sk.rest_bounds
        anims = ", ".join(f'"{n}" ({d})' for n, d in sk.animation_notes)
        lines.append(f"| Ani/{sk.name} | {rw}x{rh} from ({rx}, {ry}) | {w}x{h} from ({x}, {y}) | {sk.origin_note} "
                     f"| {anims} | {sk.desc} |")
    lines += ["", "## Particles", "", "| file | shows |", "|---|---|"]
    for name in particle_files:
        lines.append(f"| Particles/{name} | {particle_art.PLIST_NOTES.get(name, '')} |")
    lines.append("")
    return "\n".join(lines)


def picture_size(path):
    """(width, height) from a PNG's header or a JPEG's frame marker; None when neither is found."""
    with open(path, "rb") as fh:
        data = fh.read()
    if data[:8] == b"\x89PNG\r\n\x1a\n":
        return int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")
    i = 2
    while i + 9 < len(data) and data[i] == 0xFF:
        if 0xC0 <= data[i + 1] <= 0xC3:
            return int.from_bytes(data[i + 7:i + 9], "big"), int.from_bytes(data[i + 5:i + 7], "big")
        i += 2 + int.from_bytes(data[i + 2:i + 4], "big")
    return None


def build_scenery():
    """Config/Scenery.json: how each backdrop is cut into bands to fit taller and wider screens
    (art/drawings/scenery.py), checked against the pictures as built."""
    import scenery
    sizes = {}
    for path in scenery.SCENERY:
        full = os.path.join(RES, path)
        if os.path.isfile(full):
            sizes[path] = picture_size(full)
    problems = scenery.problems(sizes)
    if not problems:
        # the rows the bands repeat on tall screens, in the backdrops and the pictures laid over them
        problems = scenery_check.problems(RES, scenery.SCENERY, scenery.OVERLAYS, scenery.BACKDROP_H,
                                          scenery.EDGE_SEAMS)
    if problems:
        raise SystemExit("build-assets: art/drawings/scenery.py: " + "; ".join(problems))
    return write_if_changed(os.path.join(RES, "Config", "Scenery.json"), scenery.json_text())


def f_int(v):
    return str(int(round(v)))


def main(argv):
    import ui
    import kitchen
    import skeletons as skeleton_art
    import particles as particle_art

    if len(argv) > 1 and argv[1] == "--pose":
        name, anim, t = argv[2], argv[3], float(argv[4])
        out = os.path.abspath(argv[5] if len(argv) > 5 else f"pose_{name}_{anim}_{t}.png")
        sk = next(s for s in skeleton_art.skeletons() if s.name == name)
        with tempfile.TemporaryDirectory() as tmp:
            text, w, h = pose_preview.pose_svg(sk, anim, t)
            rasterise(text, w, h, out, tmp)
        log(f"pose written to {out}")
        return 0

    import photo
    assets = ui.assets() + kitchen.assets() + particle_art.assets() + photo.assets()
    seen = set()
    for a in assets:
        if a.path in seen:
            raise SystemExit(f"build-assets: {a.path} is drawn twice")
        seen.add(a.path)
    sks = skeleton_art.skeletons()
    plists = particle_art.PLIST_FILES
    if len(argv) > 1 and argv[1] == "--check":
        for sk in sks:
            with open(os.path.join(RES, "Ani", f"{sk.name}.json"), encoding="utf-8") as fh:
                data = json.load(fh)
            with open(os.path.join(RES, "Ani", f"{sk.name}.atlas"), encoding="utf-8") as fh:
                regions = skeleton_check.atlas_regions(fh.read())
            problems = skeleton_check.check(data, regions, sk.required_animations)
            if problems:
                raise SystemExit(f"build-assets: Ani/{sk.name}.json: {'; '.join(problems)}")
        log("skeletons and atlases check out")
        return 0

    with tempfile.TemporaryDirectory() as tmp:
        n = build_images(assets, tmp)
        n += build_particles(plists)  # after the images: the plists name their textures
        n += build_skeletons(sks, tmp)
    n += build_scenery()  # last: the part builds have drawn their backdrops by now
    n += write_if_changed(os.path.join(ART, "MANIFEST.md"), manifest(assets, sks, plists))
    log(f"{len(assets)} images, {len(sks)} skeletons, {len(plists)} particle files; {n} files changed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
