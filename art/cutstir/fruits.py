"""The six fruits of the cutting board and the bowl: whole, three pieces, the cut mix and a chunk.

Every board picture is 260 x 260 with the fruit standing in the middle, so the whole fruit
and its three pieces line up when they share one position. The two cuts run straight down
at x 88 and x 172 of the picture (design: 42 points left and right of the picture centre).
The left and right pieces reach 14 points over each cut and are drawn in front of the
middle piece: together they look whole, and when one tips away it uncovers the juicy
cut face painted on the edge of the middle piece. The middle piece keeps the smile.
"""

import math

import rig  # noqa: F401  (puts the shared drawing helpers on the path)
from common import (svg, f, rect, circle, ellipse, path, line, group, shine, heart_path,
                    CREAM, PINK, PINK_LIGHT, PINK_DARK, MINT, MINT_LIGHT, MINT_DARK, BUTTER, BUTTER_LIGHT,
                    BUTTER_DARK, CHOC, CHOC_LIGHT, WHITE, BERRY, LEAF)
from rig import face

S = 260                 # board picture size
CX, CY = 130, 150       # middle of the fruit's body (y down)
CUT_L, CUT_R = 88, 172  # the two cuts
LAP = 14                # how far the outer pieces reach over a cut

LEAF_DARK = "#3E9A4E"
GRAPE = "#B6E27A"
GRAPE_DARK = "#86BE4B"


class Fruit:
    """One fruit: its key word, the body outline (for clipping), the skin drawing, the
    top (leaves or stem, drawn over everything), the flesh colours and its seeds."""

    def __init__(self, key, name, body_d, skin, top, flesh, flesh_edge, seeds, chunk):
        self.key, self.name = key, name
        self.body_d, self.skin, self.top = body_d, skin, top
        self.flesh, self.flesh_edge, self.seeds, self.chunk = flesh, flesh_edge, seeds, chunk


# --- the fruits -------------------------------------------------------------------------------

def _pineapple():
    d = (f"M{CX},{CY - 78} C{CX + 62},{CY - 78} {CX + 74},{CY - 20} {CX + 72},{CY + 20} "
         f"C{CX + 70},{CY + 70} {CX + 40},{CY + 92} {CX},{CY + 92} C{CX - 40},{CY + 92} {CX - 70},{CY + 70} "
         f"{CX - 72},{CY + 20} C{CX - 74},{CY - 20} {CX - 62},{CY - 78} {CX},{CY - 78}Z")
    skin = path(d, BUTTER)
    cross = ""
    for k in range(-6, 7):
        x = CX + k * 24
        cross += line(x - 90, CY - 90, x + 90, CY + 100, BUTTER_DARK, 3, extra='opacity="0.8"')
        cross += line(x + 90, CY - 90, x - 90, CY + 100, BUTTER_DARK, 3, extra='opacity="0.8"')
    for j in range(-3, 5):
        for k in range(-3, 4):
            x, y = CX + k * 24 + (12 if j % 2 else 0), CY + j * 24 - 12
            cross += circle(x, y, 2.6, "#C98A2E", outline=None)
    skin += f'<g clip-path="url(#body)">{cross}</g>' + path(d, "none")
    skin += shine(CX - 40, CY - 40, 12, 26, rot=20)
    top = ""
    for ang, ln in ((-38, 62), (-16, 80), (0, 92), (16, 80), (38, 62)):
        a = math.radians(ang)
        tx, ty = CX + math.sin(a) * ln, CY - 70 - math.cos(a) * ln
        top += path(f"M{f(CX - 12)},{CY - 70} Q{f((CX + tx) / 2 - 10)},{f((CY - 70 + ty) / 2)} {f(tx)},{f(ty)} "
                    f"Q{f((CX + tx) / 2 + 10)},{f((CY - 70 + ty) / 2)} {f(CX + 12)},{CY - 70}Z", LEAF)
    top += path(f"M{CX - 4},{CY - 80} L{CX},{CY - 140} L{CX + 4},{CY - 80}Z", LEAF_DARK, outline=None, extra='opacity="0.5"')

    def seeds(x0, x1):
        return ellipse(CX, CY + 6, 14, 60, "#FFF3B0", outline=None)

    chunk = (path("M8,20 L30,6 L52,18 L50,44 L26,54 L8,42Z", "#FFE680", width=4)
             + path("M8,20 L30,6 L52,18 L28,28Z", BUTTER_DARK, width=4) + shine(24, 36, 6, 4))
    return Fruit("boluo", "pineapple", d, skin, top, "#FFE680", "#F3C94A", seeds, chunk)


def _strawberry():
    d = (f"M{CX},{CY + 96} C{CX - 40},{CY + 80} {CX - 84},{CY + 20} {CX - 82},{CY - 26} "
         f"C{CX - 80},{CY - 66} {CX - 40},{CY - 74} {CX},{CY - 60} C{CX + 40},{CY - 74} {CX + 80},{CY - 66} "
         f"{CX + 82},{CY - 26} C{CX + 84},{CY + 20} {CX + 40},{CY + 80} {CX},{CY + 96}Z")
    skin = path(d, BERRY)
    dots = ""
    for j in range(-2, 5):
        for k in range(-4, 5):
            x, y = CX + k * 22 + (11 if j % 2 else 0), CY + j * 24 - 18
            dots += ellipse(x, y, 3, 4.5, BUTTER_LIGHT, outline=None)
    skin += f'<g clip-path="url(#body)">{dots}</g>' + path(d, "none")
    skin += shine(CX - 46, CY - 30, 10, 22, rot=25)
    top = ""
    for ang in (-70, -35, 0, 35, 70):
        a = math.radians(ang)
        tx, ty = CX + math.sin(a) * 52, CY - 62 + (1 - math.cos(a)) * 26 - 10
        top += path(f"M{CX - 10},{CY - 64} Q{f(tx - 12)},{f(ty - 8)} {f(tx)},{f(ty)} Q{f(tx + 6)},{f(ty - 14)} {CX + 10},{CY - 66}Z",
                    LEAF)
    top += path(f"M{CX},{CY - 70} Q{CX + 4},{CY - 96} {CX + 16},{CY - 106}", "none", LEAF_DARK, 7)

    def seeds(x0, x1):
        return path(heart_path(CX, CY + 2, 30), "#FFD3DC", outline=None)

    chunk = (path("M30,6 C48,6 54,22 50,36 C46,48 36,54 30,56 C24,54 14,48 10,36 C6,22 12,6 30,6Z", "#FF8FA5", width=4)
             + path(heart_path(30, 30, 10), "#FFD3DC", outline=None) + shine(20, 18, 5, 3))
    return Fruit("caomei", "strawberry", d, skin, top, "#FF8FA5", BERRY, seeds, chunk)


def _dragon():
    d = (f"M{CX},{CY - 80} C{CX + 58},{CY - 80} {CX + 82},{CY - 30} {CX + 82},{CY + 10} "
         f"C{CX + 82},{CY + 60} {CX + 48},{CY + 92} {CX},{CY + 92} C{CX - 48},{CY + 92} {CX - 82},{CY + 60} "
         f"{CX - 82},{CY + 10} C{CX - 82},{CY - 30} {CX - 58},{CY - 80} {CX},{CY - 80}Z")
    skin = path(d, "#E8479A")
    scales = ""
    for (x, y, rot) in ((CX - 50, CY - 20, -30), (CX + 50, CY - 20, 30), (CX - 30, CY + 40, -20), (CX + 30, CY + 40, 20),
                        (CX, CY - 40, 0), (CX, CY + 20, 0), (CX - 62, CY + 50, -40), (CX + 62, CY + 50, 40)):
        scales += group(path(f"M{x - 14},{y + 10} Q{x},{y - 6} {x + 14},{y + 10} Q{x + 4},{y - 20} {x},{y - 34} "
                             f"Q{x - 4},{y - 20} {x - 14},{y + 10}Z", "#FF8CC6", outline=None)
                        + path(f"M{x},{y - 34} Q{x + 4},{y - 26} {x + 2},{y - 20}", "none", LEAF, 5),
                        f"rotate({rot} {x} {y})")
    skin += f'<g clip-path="url(#body)">{scales}</g>' + path(d, "none")
    skin += shine(CX - 44, CY - 38, 12, 22, rot=25)
    top = ""
    for ang in (-30, 0, 30):
        a = math.radians(ang)
        tx, ty = CX + math.sin(a) * 46, CY - 78 - math.cos(a) * 46
        top += path(f"M{CX - 12},{CY - 74} Q{f(tx - 4)},{f(ty + 10)} {f(tx)},{f(ty)} Q{f(tx + 8)},{f(ty + 14)} {CX + 12},{CY - 74}Z",
                    "#FF6FB2")
        top += path(f"M{f(tx)},{f(ty)} l{f(math.sin(a) * 8)},{f(-8)}", "none", LEAF, 5)

    def seeds(x0, x1):
        out = ""
        for j in range(-3, 4):
            for k in range(-4, 5):
                x, y = CX + k * 16 + (8 if j % 2 else 0), CY + j * 22 + 6
                if x0 <= x <= x1:
                    out += ellipse(x, y, 2.2, 3, CHOC, outline=None)
        return out

    chunk = (rect(8, 10, 44, 40, 12, "#FFF7FB", width=4) + rect(8, 10, 44, 10, 5, "#E8479A", width=4)
             + "".join(ellipse(x, y, 2, 2.8, CHOC, outline=None) for x, y in ((20, 30), (32, 38), (42, 28), (26, 42))))
    return Fruit("huolongguo", "dragon fruit", d, skin, top, "#FFF7FB", "#E8479A", seeds, chunk)


def _avocado():
    d = (f"M{CX},{CY - 92} C{CX + 34},{CY - 92} {CX + 42},{CY - 52} {CX + 50},{CY - 26} "
         f"C{CX + 62},{CY + 4} {CX + 80},{CY + 26} {CX + 78},{CY + 54} C{CX + 76},{CY + 88} {CX + 40},{CY + 100} "
         f"{CX},{CY + 100} C{CX - 40},{CY + 100} {CX - 76},{CY + 88} {CX - 78},{CY + 54} C{CX - 80},{CY + 26} "
         f"{CX - 62},{CY + 4} {CX - 50},{CY - 26} C{CX - 42},{CY - 52} {CX - 34},{CY - 92} {CX},{CY - 92}Z")
    skin = path(d, "#5E9E3A")
    speck = "".join(circle(CX + dx, CY + dy, 2.4, "#3F7A26", outline=None)
                    for dx, dy in ((-40, 40), (30, 60), (-10, -40), (44, 20), (-54, 70), (12, 86), (-24, 10), (20, -10)))
    skin += f'<g clip-path="url(#body)">{speck}</g>' + path(d, "none")
    skin += shine(CX - 36, CY + 20, 10, 28, rot=15)
    top = path(f"M{CX - 4},{CY - 90} Q{CX - 2},{CY - 110} {CX + 8},{CY - 116}", "none", CHOC_LIGHT, 7)
    top += path(f"M{CX + 6},{CY - 110} Q{CX + 36},{CY - 134} {CX + 54},{CY - 108} Q{CX + 30},{CY - 96} {CX + 6},{CY - 110}Z", LEAF)

    def seeds(x0, x1):
        return circle(CX, CY + 42, 34, "#B0703C") + shine(CX - 10, CY + 30, 8, 5)

    chunk = (path("M10,12 Q30,2 50,12 Q56,34 44,50 Q30,58 16,50 Q4,34 10,12Z", "#D9EE8E", width=4)
             + path("M10,12 Q30,2 50,12", "none", "#5E9E3A", 6) + shine(22, 24, 5, 3))
    return Fruit("niuyouguo", "avocado", d, skin, top, "#D9EE8E", "#A9D35A", seeds, chunk)


def _apple():
    d = (f"M{CX},{CY - 58} C{CX + 30},{CY - 84} {CX + 88},{CY - 72} {CX + 86},{CY - 6} "
         f"C{CX + 84},{CY + 54} {CX + 46},{CY + 96} {CX + 18},{CY + 92} C{CX + 8},{CY + 90} {CX - 8},{CY + 90} "
         f"{CX - 18},{CY + 92} C{CX - 46},{CY + 96} {CX - 84},{CY + 54} {CX - 86},{CY - 6} "
         f"C{CX - 88},{CY - 72} {CX - 30},{CY - 84} {CX},{CY - 58}Z")
    skin = path(d, "#F0524F")
    skin += f'<g clip-path="url(#body)">' + ellipse(CX + 50, CY + 30, 40, 60, "#D93B3E", outline=None, extra='opacity="0.5"') + "</g>"
    skin += path(d, "none") + shine(CX - 48, CY - 28, 12, 24, rot=25)
    top = path(f"M{CX - 2},{CY - 54} Q{CX - 4},{CY - 86} {CX + 8},{CY - 100}", "none", CHOC, 8)
    top += path(f"M{CX + 6},{CY - 86} Q{CX + 40},{CY - 112} {CX + 62},{CY - 84} Q{CX + 34},{CY - 70} {CX + 6},{CY - 86}Z", LEAF)
    top += path(f"M{CX + 12},{CY - 86} Q{CX + 36},{CY - 90} {CX + 54},{CY - 86}", "none", LEAF_DARK, 3)

    def seeds(x0, x1):
        out = path(f"M{CX - 20},{CY + 4} Q{CX},{CY - 30} {CX + 20},{CY + 4} Q{CX},{CY + 40} {CX - 20},{CY + 4}Z",
                   "#FFF1C9", "#E9D08E", 3)
        return out + ellipse(CX - 8, CY + 4, 4, 7, CHOC, outline=None) + ellipse(CX + 8, CY + 4, 4, 7, CHOC, outline=None)

    chunk = (path("M8,18 L52,10 L48,48 L14,52Z", "#FFF1C9", width=4) + path("M8,18 L52,10", "none", "#F0524F", 8)
             + shine(24, 30, 6, 4))
    return Fruit("pingguo", "apple", d, skin, top, "#FFF1C9", "#F0524F", seeds, chunk)


GRAPES = [(CX - 48, CY - 50), (CX - 2, CY - 58), (CX + 44, CY - 50), (CX - 70, CY - 6), (CX - 24, CY - 12),
          (CX + 22, CY - 12), (CX + 68, CY - 6), (CX - 46, CY + 36), (CX, CY + 32), (CX + 46, CY + 36),
          (CX - 22, CY + 74), (CX + 24, CY + 74), (CX, CY + 104)]


def _grapes():
    r = 26
    d = "".join(f"M{x - r},{y} a{r},{r} 0 1 0 {2 * r},0 a{r},{r} 0 1 0 {-2 * r},0Z" for x, y in GRAPES)
    skin = ""
    for x, y in GRAPES:
        skin += circle(x, y, r, GRAPE, width=4.5) + shine(x - 9, y - 9, 6, 4, opacity=0.7)
    top = path(f"M{CX},{CY - 80} Q{CX + 6},{CY - 100} {CX + 2},{CY - 116}", "none", CHOC_LIGHT, 8)
    top += path(f"M{CX + 2},{CY - 96} Q{CX - 40},{CY - 124} {CX - 62},{CY - 96} Q{CX - 30},{CY - 80} {CX + 2},{CY - 96}Z", LEAF)
    top += path(f"M{CX + 6},{CY - 100} q20,-14 30,4 q-12,8 -4,20", "none", LEAF_DARK, 4)

    def seeds(x0, x1):
        out = ""
        for x, y in GRAPES:
            if x0 - 10 <= x <= x1 + 10:
                out += ellipse(x, y, 5, 9, "#E9F8C4", outline=None)
        return out

    chunk = circle(30, 30, 22, GRAPE, width=4) + shine(22, 22, 6, 4, opacity=0.7) + circle(30, 30, 8, "#E9F8C4", outline=None)
    return Fruit("qingti", "green grapes", d, skin, top, "#DDF3A8", GRAPE_DARK, seeds, chunk)


FRUITS = [_pineapple(), _strawberry(), _dragon(), _avocado(), _apple(), _grapes()]   # EFRUIT_TYPE 1..6


# --- pictures ---------------------------------------------------------------------------------

def _defs(fr, strip=None):
    d = f'<clipPath id="body"><path d="{fr.body_d}"/></clipPath>'
    if strip:
        x0, x1 = strip
        d += f'<clipPath id="strip"><rect x="{x0}" y="0" width="{x1 - x0}" height="{S}"/></clipPath>'
        for i, (a, b) in enumerate(((CUT_L, CUT_L + LAP), (CUT_R - LAP, CUT_R))):
            d += f'<clipPath id="band{i}"><rect x="{a}" y="0" width="{b - a}" height="{S}"/></clipPath>'
    return d


def _shadow():
    return ellipse(CX, CY + 100, 84, 12, CHOC, outline=None, extra='opacity="0.15"')


def _whole_body(fr):
    return fr.skin + face(CX, CY + 14, 1.25) + fr.top


def whole(fr):
    return svg(S, S, _shadow() + _whole_body(fr), _defs(fr))


def piece(fr, which):
    """'l', 'm' or 'r': the whole fruit cut to its strip; the middle also shows both cut faces."""
    x0, x1 = {"l": (0, CUT_L + LAP), "m": (CUT_L, CUT_R), "r": (CUT_R - LAP, S)}[which]
    # the middle piece keeps the whole shadow, so the board stays shaded where a piece tipped away
    body = (_shadow() if which == "m" else "") + f'<g clip-path="url(#strip)">{_whole_body(fr)}</g>'
    if which == "m":
        faces = ""
        for i, (a, b) in enumerate(((CUT_L, CUT_L + LAP), (CUT_R - LAP, CUT_R))):
            faces += rect(a, 0, b - a, S, 0, fr.flesh, outline=None)
            faces += f'<g clip-path="url(#band{i})">{fr.seeds(a, b)}</g>'
            faces += line(a + (b - a) * (0 if a == CUT_L else 1), 0, a + (b - a) * (0 if a == CUT_L else 1), S,
                          fr.flesh_edge, 4)
        body += f'<g clip-path="url(#body)"><g clip-path="url(#strip)">{faces}</g></g>'
    else:
        # a clean edge where the knife goes
        edge = CUT_L + LAP if which == "l" else CUT_R - LAP
        body += f'<g clip-path="url(#body)">{line(edge, 0, edge, S, CHOC, 4)}</g>'
    return svg(S, S, body, _defs(fr, (x0, x1)))


def chunk(fr):
    return svg(60, 60, fr.chunk)


MIX_W, MIX_H = 300, 110


def mix(fr):
    """The cut fruit lying on the batter: a heap of chunks in the middle of the bowl."""
    b = ""
    spots = [(70, 62, -20), (112, 44, 10), (150, 66, 0), (190, 46, -12), (230, 64, 18),
             (96, 80, 30), (134, 30, -30), (172, 84, 12), (208, 30, 24), (252, 46, -8), (48, 46, 16)]
    inner = fr.chunk
    for x, y, rot in spots:
        b += group(inner, f"translate({x - 24} {y - 24}) rotate({rot} 24 24) scale(0.8)")
    return svg(MIX_W, MIX_H, b)
