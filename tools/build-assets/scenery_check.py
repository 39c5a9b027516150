"""Checks that the rows a backdrop's bands repeat hold nothing but wall (art/drawings/scenery.py).

On a tall screen the game fills the space that opens above a band with the band's fill rows,
drawn again and again; a magnet, a shelf or a lamp's glow in those rows would be drawn four or
five times in a column. The same rows of every picture laid over the backdrop (the fridge doors,
the oven glass, the bowl's rim) are repeated with it, so they are checked too.

A fill strip of L rows passes when
  - each of its rows is drawn again L rows below or above it in the same picture: the strip lies
    in plain rows at least twice its height (wall, a cupboard door, a handle that grows longer;
    not a thin line, which would grow into a wide band) or is one period of a pattern that goes
    on around it (tiles, gingham), not a thing drawn once; and
  - it carries on the picture at the band's first row: its first row is that row, or its last row
    the row above it, so the repeats run on from the band above into the band below without a
    jump in the pattern.
Rows match when they differ by JPEG noise only.
"""

import json
import os
import subprocess

MEAN_NOISE = 0.75      # mean difference per channel of two rows showing the same thing
SHARP = 20             # a channel that differs more than this is a real difference...
SHARP_SHARE = 0.002    # ...and more than this share of them is a detail
DEFAULT_STRIP = 8      # rows repeated for a band of an overlay whose fill lies outside it (Windows/Scenery.cpp)


class Picture:
    """RGBA rows of a picture, 8 bits a channel."""

    def __init__(self, w, h, data):
        self.w, self.h, self.data = w, h, data
        self.stride = w * 4

    @classmethod
    def read(cls, path):
        out = subprocess.run(["identify", "-format", "%w %h", path], stdout=subprocess.PIPE, check=True).stdout
        w, h = (int(v) for v in out.split())
        data = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], stdout=subprocess.PIPE, check=True).stdout
        return cls(w, h, data)

    def row(self, r):
        return self.data[r * self.stride:(r + 1) * self.stride]

    def alike(self, a, b):
        if not (0 <= a < self.h and 0 <= b < self.h):
            return False
        ra, rb = self.row(a), self.row(b)
        diffs = [abs(x - y) for x, y in zip(ra, rb)]
        sharp = sum(1 for d in diffs if d > SHARP)
        return sum(diffs) / len(diffs) <= MEAN_NOISE and sharp <= SHARP_SHARE * len(diffs)


def strip_problems(name, pic, start, fill_from, fill_to, edge=False):
    """What is wrong with repeating rows [fill_from, fill_to) of `pic` above its row `start`
    (`edge`: the seam lies between two things, so the strip need not carry either on)."""
    n = fill_to - fill_from
    if n <= 0:
        return []
    detail = [r for r in range(fill_from, fill_to) if not (pic.alike(r, r + n) or pic.alike(r, r - n))]
    out = []
    if detail:
        out.append(f"{name}: the repeated rows {fill_from}..{fill_to} hold a detail drawn once "
                   f"(rows {detail[0]}..{detail[-1]})")
    if not edge and 0 < start < pic.h and not (pic.alike(fill_from, start) or pic.alike(fill_to - 1, start - 1)):
        out.append(f"{name}: the repeated rows {fill_from}..{fill_to} do not carry on the band from row {start}")
    return out


def overlay_top(layout_path, widget):
    """The picture and top row (from the design area's top) of an image laid out in a layout's
    root panel (anchored at its middle, as the layouts place them)."""
    with open(layout_path, encoding="utf-8") as fh:
        root = json.load(fh)
    for child in root.get("children", []):
        if child.get("name") == widget:
            return child["image"], child["position"][1], child.get("anchor", [0.5, 0.5])[1]
    raise SystemExit(f"build-assets: {layout_path} has no image '{widget}' laid over its backdrop")


def problems(res_dir, scenery, overlays, design_h=960, edge_seams=()):
    """Every problem with the fill rows of every banded backdrop and the pictures laid over it."""
    out = []
    for path, bands in scenery.items():
        pic = Picture.read(os.path.join(res_dir, path))
        for i, (frm, _anchor, f0, f1) in enumerate(bands):
            if i > 0:
                out += strip_problems(path, pic, frm, f0, f1, (path, frm) in edge_seams)
        for layout, widget in overlays.get(path, []):
            image, y, anchor_y = overlay_top(os.path.join(res_dir, layout), widget)
            over = Picture.read(os.path.join(res_dir, image))
            top = round(design_h - (y + (1 - anchor_y) * over.h))
            name = f"{image} over {path}"
            # The same cut as the game's sceneryOver: the backdrop's bands that cross the picture.
            first = True  # the first band that crosses the picture hangs from its top: no fill
            for i, (frm, _anchor, f0, f1) in enumerate(bands):
                to = bands[i + 1][0] if i + 1 < len(bands) else design_h
                if to - top <= 0 or frm - top >= over.h:
                    continue
                if first:
                    first = False
                    continue
                start = max(frm - top, 0)
                a, b = round(f0 - top), round(f1 - top)
                if a < 0 or b > over.h:
                    a, b = start, min(start + DEFAULT_STRIP, to - top, over.h)
                out += strip_problems(name, over, start, a, b)
    return out
