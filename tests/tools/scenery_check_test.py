#!/usr/bin/env python3
"""The asset build's check of the rows a backdrop's bands repeat on tall screens, on small made-up
pictures: plain wall and whole periods of tiles pass; a magnet in the repeated rows, tiles out of
step with the band they run into, and a seam through a thing are each named."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "build-assets"))
import scenery_check  # noqa: E402

W = 16
WALL, TILE, GROUT, MAGNET, SILL = (250, 240, 220, 255), (200, 230, 220, 255), (120, 110, 100, 255), \
    (240, 200, 40, 255), (110, 70, 50, 255)


def picture(rows):
    """A W-wide picture from a list of rows, each a function of the column giving an RGBA tuple."""
    data = bytearray()
    for row in rows:
        for x in range(W):
            data += bytes(row(x))
    return scenery_check.Picture(W, len(rows), bytes(data))


def wall(x):
    return WALL


def noisy_wall(x):
    return tuple(c - (x % 3) for c in WALL[:3]) + (255,)


def magnet(x):
    return MAGNET if 4 <= x < 8 else WALL


def sill(x):
    return SILL


def tiles(period):
    """Rows of square tiles with a grout line at the top of each."""
    return [(lambda x: GROUT) if r % period == 0 else (lambda x, r=r: TILE if (x // period + r // period) % 2 else WALL)
            for r in range(period * 8)]


# name, picture rows, band's first row, fill from, fill to, seam on an edge, words the problem holds (none: passes)
CASES = [
    ("plain wall", [wall] * 40, 20, 8, 16, False, None),
    ("plain wall with JPEG noise", [wall, noisy_wall] * 20, 20, 8, 16, False, None),
    ("a magnet in the repeated rows", [wall] * 10 + [magnet] * 4 + [wall] * 26, 20, 8, 16, False,
     "hold a detail drawn once (rows 10..13)"),
    ("a magnet across the seam", [wall] * 18 + [magnet] * 4 + [wall] * 18, 20, 8, 16, False,
     "do not carry on the band from row 20"),
    ("whole tile periods in step", tiles(4), 16, 8, 16, False, None),
    ("tiles out of step with the band", tiles(4), 18, 8, 16, False, "do not carry on the band from row 18"),
    ("part of a tile period", tiles(4), 16, 8, 14, False, "hold a detail drawn once"),
    ("plain wall between a sill and the tiles", [wall] * 16 + [sill] * 4 + tiles(4), 20, 2, 10, False,
     "do not carry on"),
    ("the same, the seam named as an edge", [wall] * 16 + [sill] * 4 + tiles(4), 20, 2, 10, True, None),
]


def main():
    failed = 0
    for name, rows, start, f0, f1, edge, words in CASES:
        got = scenery_check.strip_problems("p.png", picture(rows), start, f0, f1, edge)
        ok = not got if words is None else any(words in line for line in got)
        if not ok:
            failed += 1
            print(f"FAIL {name}: {got or 'passed'}")
    print(f"{len(CASES) - failed} of {len(CASES)} cases as expected")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
