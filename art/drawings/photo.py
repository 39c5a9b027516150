"""The photo window (save and share the finished cake) and the grown-ups' check.

SVG y runs down; the positions in PLACEMENT are design points (y up).
"""

from common import (Asset, svg, f, rect, circle, path, line, heart_path, star, shine, pill_button,
                    CREAM, CREAM_DARK, PINK, PINK_LIGHT, PINK_DARK, MINT, MINT_DARK, BUTTER, BUTTER_LIGHT,
                    BUTTER_DARK, CHOC, SKY, WHITE)

SKY_DARK = "#7FC3DD"


def photo_frame():
    """A snapshot card with a window cut out for the photo, pink tape on top, a heart and stars.

    The window (384 x 576 from (48, 40), top-left) is transparent: the photo is
    drawn behind the card and shows through it, under the window's rim.
    """
    w, h = 480, 760
    hole = "M48,40 L432,40 L432,616 L48,616Z"
    def card(x, y, cw, ch, r):
        return (f"M{f(x + r)},{f(y)} L{f(x + cw - r)},{f(y)} Q{f(x + cw)},{f(y)} {f(x + cw)},{f(y + r)} "
                f"L{f(x + cw)},{f(y + ch - r)} Q{f(x + cw)},{f(y + ch)} {f(x + cw - r)},{f(y + ch)} "
                f"L{f(x + r)},{f(y + ch)} Q{f(x)},{f(y + ch)} {f(x)},{f(y + ch - r)} "
                f"L{f(x)},{f(y + r)} Q{f(x)},{f(y)} {f(x + r)},{f(y)}Z")
    b = path(card(14, 26, 456, 724, 36) + hole, CREAM_DARK, outline=None, extra='fill-rule="evenodd"')
    b += path(card(8, 14, 460, 728, 36) + hole, WHITE, width=7, extra='fill-rule="evenodd"')
    # the window's rim, over the photo's edge
    b += rect(46, 38, 388, 580, 6, "none", CHOC, 6)
    # tape
    b += path("M168,2 L312,2 L318,40 L162,40Z", PINK_LIGHT, width=4, extra='opacity="0.92"')
    for x in (186, 214, 242, 270, 298):
        b += line(x, 8, x - 6, 34, WHITE, 5, extra='opacity="0.6"')
    # the buttons sit on the bottom strip; a heart and stars by the tape
    b += path(heart_path(404, 22, 14), PINK, width=4)
    b += star(76, 20, 14, BUTTER, width=3)
    b += star(112, 26, 9, MINT, width=3)
    return svg(w, h, b)


def _icon_save(cx, cy, r):
    """A photo with a down arrow into a tray: keep the picture."""
    s = r * 0.62
    b = rect(cx - s * 1.05, cy + s * 0.35, s * 2.1, s * 0.6, s * 0.22, WHITE, width=5)
    d = (f"M{f(cx)},{f(cy - s * 1.0)} L{f(cx)},{f(cy + s * 0.3)} "
         f"M{f(cx - s * 0.5)},{f(cy - s * 0.2)} L{f(cx)},{f(cy + s * 0.32)} L{f(cx + s * 0.5)},{f(cy - s * 0.2)}")
    b += path(d, "none", CHOC, 15) + path(d, "none", WHITE, 8)
    return b


def _icon_share(cx, cy, r):
    """An envelope with a heart: send the picture."""
    s = r * 0.6
    b = rect(cx - s * 1.15, cy - s * 0.75, s * 2.3, s * 1.5, s * 0.18, WHITE, width=5)
    b += path(f"M{f(cx - s * 1.1)},{f(cy - s * 0.68)} L{f(cx)},{f(cy + s * 0.12)} L{f(cx + s * 1.1)},{f(cy - s * 0.68)}",
              "none", CHOC, 5)
    b += path(heart_path(cx, cy + s * 0.32, s * 0.3), PINK, width=3)
    return b


def _icon_blank(cx, cy, r):
    return ""


def pair(dir_, name, w, h, fill, dark, icon, desc, g):
    return [Asset(f"{dir_}/{name}.png", pill_button(w, h, fill, dark, icon), w, h, desc, g),
            Asset(f"{dir_}/{name}_p.png", pill_button(w, h, fill, dark, icon, pressed=True), w, h,
                  "pressed: " + desc, g)]


def photo_pieces():
    g = "UI/photo"
    out = [Asset(f"{g}/photo_frame.png", photo_frame(), 480, 760,
                 "snapshot card: white face with a transparent 384x576 window from (48, 40) (top-left, px) that the "
                 "photo shows through, pink tape, stars and a heart along the top; the buttons sit on the bottom "
                 "strip (Image_camera_bg)", g)]
    out += pair(g, "photo_btn_save", 170, 96, MINT, MINT_DARK, _icon_save,
                "save the photo: arrow into a tray on a mint pill (Button_photos)", g)
    out += pair(g, "photo_btn_share", 170, 96, SKY, SKY_DARK, _icon_share,
                "share the photo: envelope with a heart on a sky-blue pill (Button_email)", g)
    return out


def padlock(cx, cy, s):
    b = path(f"M{f(cx - s * 0.55)},{f(cy)} L{f(cx - s * 0.55)},{f(cy - s * 0.45)} "
             f"A{f(s * 0.55)},{f(s * 0.55)} 0 0 1 {f(cx + s * 0.55)},{f(cy - s * 0.45)} L{f(cx + s * 0.55)},{f(cy)}",
             "none", CHOC, s * 0.34)
    b += path(f"M{f(cx - s * 0.55)},{f(cy)} L{f(cx - s * 0.55)},{f(cy - s * 0.45)} "
              f"A{f(s * 0.55)},{f(s * 0.55)} 0 0 1 {f(cx + s * 0.55)},{f(cy - s * 0.45)} L{f(cx + s * 0.55)},{f(cy)}",
              "none", "#D5DEE6", s * 0.16)
    b += rect(cx - s * 0.9, cy - s * 0.1, s * 1.8, s * 1.3, s * 0.25, BUTTER, width=5)
    b += shine(cx - s * 0.45, cy + s * 0.15, s * 0.3, s * 0.12)
    b += circle(cx, cy + s * 0.45, s * 0.17, CHOC, outline=None)
    b += rect(cx - s * 0.07, cy + s * 0.5, s * 0.14, s * 0.38, s * 0.06, CHOC, outline=None)
    return b


def gate_card():
    w, h = 560, 600
    b = rect(12, 44, 536, 548, 48, CREAM_DARK, outline=None)
    b += rect(8, 32, 544, 548, 48, CREAM, width=7)
    b += rect(26, 50, 508, 512, 34, "none", MINT, 5, extra='stroke-dasharray="4 16"')
    b += circle(280, 40, 36, WHITE, width=5)
    b += padlock(280, 38, 30)
    return svg(w, h, b)


def gate_pieces():
    g = "UI/gate"
    out = [Asset(f"{g}/gate_card.png", gate_card(), 560, 600,
                 "grown-ups' check card: cream card with a dotted mint edge and a padlock on a white badge at the "
                 "top; room for a title, the question, three answers and the hold bar (Image_GateCard)", g)]
    out += pair(g, "gate_btn_answer", 140, 110, BUTTER, BUTTER_DARK, _icon_blank,
                "blank butter pill; the answer's number is its title (Button_GateAnswer_1..3)", g)
    return out


PLACEMENT = [
    ("photo window (index 15)", "Image_camera_bg photo_frame.png centred (320, 500); on the card: Panel_photo 384x576 from "
     "(48, 144) behind it (z -1), Button_photos / Button_email centred (140, 80) / (340, 80), Button_close "
     "centred (458, 734)"),
    ("grown-ups' check", "Image_GateCard gate_card.png centred (320, 480); on the card: title at (280, 480), question at "
     "(280, 395), answers centred (120, 255) / (280, 255) / (440, 255), hold bar (the loading bar pieces) at "
     "(280, 140), hint at (280, 80); Button_GateClose at the card's top-right corner (528, 548)"),
]


def assets():
    return photo_pieces() + gate_pieces()
