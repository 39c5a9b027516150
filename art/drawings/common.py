"""Shared palette and small SVG drawing helpers for Brindlebake's art.

Every picture of the game is drawn with these colours and the same thick,
rounded chocolate outline, so the screens look like one book.
"""

from dataclasses import dataclass, field
import math

# The palette: cream, strawberry pink, mint, butter yellow, chocolate brown.
CREAM = "#FFF4DE"
CREAM_DARK = "#F6DFB8"
PINK = "#F47C9B"
PINK_LIGHT = "#FFC2D1"
PINK_DARK = "#D9577B"
MINT = "#8FDCC2"
MINT_LIGHT = "#C9F0E2"
MINT_DARK = "#4FB896"
BUTTER = "#FFD966"
BUTTER_LIGHT = "#FFEBA8"
BUTTER_DARK = "#F0B43C"
CHOC = "#6B3E2E"
CHOC_LIGHT = "#A86B4C"
WOOD = "#E0A96D"
WOOD_DARK = "#C2854E"
SKY = "#BFE7F5"
WHITE = "#FFFFFF"
BERRY = "#E8405F"
LEAF = "#6CC46C"
STEEL = "#D5DEE6"
STEEL_DARK = "#9FAEBB"

OUTLINE = 5  # outline width in design points


@dataclass
class Asset:
    """One produced image: where it goes, its SVG text, size and what it shows."""
    path: str            # relative to Resources/
    svg: str
    width: int
    height: int
    desc: str
    group: str = "UI"
    extra: dict = field(default_factory=dict)


def svg(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{w}" height="{h}" viewBox="0 0 {w} {h}">{d}{body}</svg>\n')


def f(v):
    """Number formatting that keeps the SVG text short and stable."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def stroke(color=CHOC, width=OUTLINE):
    return f'stroke="{color}" stroke-width="{f(width)}" stroke-linejoin="round" stroke-linecap="round"'


def rect(x, y, w, h, r, fill, outline=CHOC, width=OUTLINE, extra=""):
    st = stroke(outline, width) if outline else ""
    return (f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(r)}" '
            f'fill="{fill}" {st} {extra}/>')


def circle(cx, cy, r, fill, outline=CHOC, width=OUTLINE, extra=""):
    st = stroke(outline, width) if outline else ""
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}" {st} {extra}/>'


def ellipse(cx, cy, rx, ry, fill, outline=CHOC, width=OUTLINE, extra=""):
    st = stroke(outline, width) if outline else ""
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{fill}" {st} {extra}/>'


def path(d, fill, outline=CHOC, width=OUTLINE, extra=""):
    st = stroke(outline, width) if outline else ""
    return f'<path d="{d}" fill="{fill}" {st} {extra}/>'


def line(x1, y1, x2, y2, color=CHOC, width=OUTLINE, extra=""):
    return (f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" {stroke(color, width)} {extra}/>')


def group(body, transform="", extra=""):
    t = f' transform="{transform}"' if transform else ""
    return f"<g{t} {extra}>{body}</g>"


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_polygon(pts, radius):
    """A closed path through pts with each corner rounded by a quadratic curve."""
    n = len(pts)
    out = []
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        def toward(a, b, d):
            dx, dy = b[0] - a[0], b[1] - a[1]
            ln = math.hypot(dx, dy) or 1
            d = min(d, ln / 2)
            return (a[0] + dx / ln * d, a[1] + dy / ln * d)
        a = toward(p1, p0, radius)
        b = toward(p1, p2, radius)
        out.append(("M" if i == 0 else "L") + f"{f(a[0])},{f(a[1])}")
        out.append(f"Q{f(p1[0])},{f(p1[1])} {f(b[0])},{f(b[1])}")
    return "".join(out) + "Z"


def star(cx, cy, r_out, fill=BUTTER, outline=CHOC, width=OUTLINE, inner=0.5, rot=-90, round_=None, extra=""):
    pts = star_points(cx, cy, r_out, r_out * inner, 5, rot)
    d = rounded_polygon(pts, round_ if round_ is not None else r_out * 0.12)
    return path(d, fill, outline, width, extra)


def heart_path(cx, cy, s):
    """A heart about 2s wide, centred at (cx, cy)."""
    return (f"M{f(cx)},{f(cy + s * 0.9)} "
            f"C{f(cx - s * 1.2)},{f(cy + s * 0.1)} {f(cx - s * 1.0)},{f(cy - s * 0.95)} {f(cx)},{f(cy - s * 0.45)} "
            f"C{f(cx + s * 1.0)},{f(cy - s * 0.95)} {f(cx + s * 1.2)},{f(cy + s * 0.1)} {f(cx)},{f(cy + s * 0.9)}Z")


def shine(cx, cy, rx, ry, rot=-30, opacity=0.45):
    """The soft white highlight every shiny thing gets at its top left."""
    return (f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{WHITE}" '
            f'opacity="{opacity}" transform="rotate({rot} {f(cx)} {f(cy)})"/>')


def round_button(w, h, fill, dark, icon, pressed=False):
    """A round candy button: a dark lip below, the face, a highlight, the icon.

    `icon(cx, cy, r)` draws the icon centred on the face. The pressed face sits
    lower on its lip and is a shade darker, so a tap visibly pushes it in.
    """
    r = min(w, h) / 2 - OUTLINE
    cx = w / 2
    lip = r * 0.12
    cy = h / 2 - lip / 2
    body = circle(cx, cy + lip, r, dark)
    face_y = cy + (lip * 0.8 if pressed else 0)
    body += circle(cx, face_y, r, dark if pressed else fill, width=OUTLINE)
    if pressed:
        body += circle(cx, face_y, r - OUTLINE * 1.5, fill, outline=None, extra='opacity="0.55"')
    body += shine(cx - r * 0.38, face_y - r * 0.45, r * 0.32, r * 0.16)
    body += icon(cx, face_y, r)
    return svg(w, h, body)


def pill_button(w, h, fill, dark, icon, pressed=False):
    r = (h - OUTLINE * 2) / 2
    lip = h * 0.1
    x, y, ww, hh = OUTLINE, OUTLINE, w - OUTLINE * 2, h - OUTLINE * 2 - lip
    body = rect(x, y + lip, ww, hh, hh / 2, dark)
    dy = lip * 0.8 if pressed else 0
    body += rect(x, y + dy, ww, hh, hh / 2, dark if pressed else fill)
    if pressed:
        body += rect(x + 6, y + dy + 6, ww - 12, hh - 12, (hh - 12) / 2, fill, outline=None, extra='opacity="0.55"')
    body += shine(x + ww * 0.25, y + dy + hh * 0.28, ww * 0.16, hh * 0.12, rot=-8)
    body += icon(w / 2, y + dy + hh / 2, hh / 2)
    del r
    return svg(w, h, body)


def tick(cx, cy, s, color=WHITE):
    d = f"M{f(cx - s * 0.5)},{f(cy + s * 0.02)} L{f(cx - s * 0.12)},{f(cy + s * 0.4)} L{f(cx + s * 0.55)},{f(cy - s * 0.38)}"
    return (path(d, "none", CHOC, s * 0.36) + path(d, "none", color, s * 0.2))


def cross(cx, cy, s, color=WHITE):
    d = (f"M{f(cx - s * 0.38)},{f(cy - s * 0.38)} L{f(cx + s * 0.38)},{f(cy + s * 0.38)} "
         f"M{f(cx + s * 0.38)},{f(cy - s * 0.38)} L{f(cx - s * 0.38)},{f(cy + s * 0.38)}")
    return path(d, "none", CHOC, s * 0.36) + path(d, "none", color, s * 0.2)
