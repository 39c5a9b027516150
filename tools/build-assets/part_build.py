"""The steps every part's art build (cooking, baking, cut-and-stir, decorating, finish) takes
the same way: drawing its pictures into Resources, writing and checking its particle files,
and checking that its manifest names everything it builds.

Each step is given the calling build's `fail`, so that a problem is reported under that
build's name.
"""

import os
import plistlib
import re

import build as frame_build  # rasterise, write_if_changed
import skeleton_check  # check_plist

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
RES = os.path.join(ROOT, "Resources")
PARTICLES = os.path.join(RES, "Particles")


def rasterise_assets(assets, tmp):
    """Draws each picture at its size to its place under Resources; the number of files changed."""
    n = 0
    for a in assets:
        n += frame_build.rasterise(a.svg, a.width, a.height, os.path.join(RES, a.path), tmp)
    return n


def build_plists(plists, fail):
    """Writes each particle file (XML, keys sorted) once it checks out; the number of files
    changed. Run it after the textures are drawn: the check looks for them."""
    changed = 0
    for name, settings in plists.items():
        data = plistlib.dumps(settings, fmt=plistlib.FMT_XML, sort_keys=True)
        problem = skeleton_check.check_plist(data, PARTICLES)
        if problem:
            fail(f"Particles/{name}: {problem}")
        changed += frame_build.write_if_changed(os.path.join(PARTICLES, name), data)
    return changed


def check_plists(plists, fail):
    """Checks the particle files as they were built (a missing one is a problem too)."""
    for name in plists:
        try:
            with open(os.path.join(PARTICLES, name), "rb") as fh:
                problem = skeleton_check.check_plist(fh.read(), PARTICLES)
        except OSError as e:
            problem = str(e)
        if problem:
            fail(f"Particles/{name}: {problem}")


def check_manifest(manifest, files, fail):
    """Fails unless the manifest names every built file; a skeleton's json, atlas and page
    count as named when their common stem ("Ani/<name>") is."""
    with open(manifest, encoding="utf-8") as fh:
        text = fh.read()
    missing = [p for p in files if listed_as(p) not in text]
    if missing:
        fail(f"{os.path.relpath(manifest, ROOT)} does not list " + ", ".join(missing))


def listed_as(path):
    return re.sub(r"\.(json|atlas|png)$", "", path) if path.startswith("Ani/") else path
