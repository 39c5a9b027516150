"""Packs a skeleton's part drawings onto one atlas page.

The page is itself an SVG: every part is nested at its packed place, so one
rsvg-convert call draws the whole page and no bitmap compositing is needed.
Regions are never rotated; 2 px of clear space keeps neighbours from bleeding.
"""

import re
from dataclasses import dataclass

PAD = 2


@dataclass
class Part:
    name: str
    svg: str
    width: int
    height: int


@dataclass
class Placed:
    part: Part
    x: int
    y: int


@dataclass
class Packed:
    width: int
    height: int
    placed: list


def _shelf(parts, page_w):
    """Shelf packing in the given order; returns placements and the used height."""
    x = y = shelf_h = 0
    out = []
    for p in parts:
        w, h = p.width + PAD * 2, p.height + PAD * 2
        if w > page_w:
            return None, 0
        if x + w > page_w:
            y += shelf_h
            x = shelf_h = 0
        out.append(Placed(p, x + PAD, y + PAD))
        x += w
        shelf_h = max(shelf_h, h)
    return out, y + shelf_h


def pack(parts, squarest=False):
    """The smallest page the parts fit on; with `squarest`, of pages as small, the one whose
    longer side is shortest (a tall thin page at twice the size can pass what a GPU takes)."""
    names = [p.name for p in parts]
    if len(set(names)) != len(names):
        raise ValueError("two parts share a name")
    order = sorted(parts, key=lambda p: (-p.height, -p.width, p.name))
    best = None
    for w in (128, 256, 512, 1024, 2048):
        placed, used_h = _shelf(order, w)
        if placed is None:
            continue
        h = 64
        while h < used_h:
            h *= 2
        if h > 2048:
            continue
        better = best is None or w * h < best.width * best.height
        if squarest and best is not None and w * h == best.width * best.height:
            better = max(w, h) < max(best.width, best.height)
        if better:
            best = Packed(w, h, placed)
    if best is None:
        raise ValueError("parts do not fit on a 2048 x 2048 page")
    best.placed.sort(key=lambda pl: pl.part.name)
    return best


_OUTER = re.compile(r"^\s*<svg\b[^>]*>(.*)</svg>\s*$", re.S)


def _inner(part, prefix):
    m = _OUTER.match(part.svg)
    if not m:
        raise ValueError(f"part {part.name}: not a single <svg> element")
    body = m.group(1)
    # Keep ids unique across the page.
    body = re.sub(r'id="([^"]+)"', lambda mm: f'id="{prefix}{mm.group(1)}"', body)
    body = re.sub(r"url\(#([^)]+)\)", lambda mm: f"url(#{prefix}{mm.group(1)})", body)
    body = re.sub(r'href="#([^"]+)"', lambda mm: f'href="#{prefix}{mm.group(1)}"', body)
    return body


def page_svg(packed):
    items = []
    for i, pl in enumerate(packed.placed):
        p = pl.part
        items.append(f'<svg x="{pl.x}" y="{pl.y}" width="{p.width}" height="{p.height}" '
                     f'viewBox="0 0 {p.width} {p.height}" overflow="hidden">{_inner(p, f"r{i}_")}</svg>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{packed.width}" height="{packed.height}" viewBox="0 0 {packed.width} {packed.height}">'
            + "\n".join(items) + "</svg>\n")


def atlas_text(packed, page_name):
    out = ["", page_name, f"size: {packed.width},{packed.height}", "format: RGBA8888",
           "filter: Linear,Linear", "repeat: none"]
    for pl in packed.placed:
        p = pl.part
        out += [p.name, "  rotate: false", f"  xy: {pl.x}, {pl.y}", f"  size: {p.width}, {p.height}",
                f"  orig: {p.width}, {p.height}", "  offset: 0, 0", "  index: -1"]
    return "\n".join(out) + "\n"


def region_names(packed):
    return {pl.part.name for pl in packed.placed}
