"""Frame pictures: logo, loading window, title screen, menu bar, message box, next/return."""

from common import (Asset, svg, f, rect, circle, ellipse, path, line, group, star, heart_path, shine,
                    round_button, pill_button, tick, cross, stroke,
                    CREAM, CREAM_DARK, PINK, PINK_LIGHT, PINK_DARK, MINT, MINT_LIGHT, MINT_DARK,
                    BUTTER, BUTTER_LIGHT, BUTTER_DARK, CHOC, CHOC_LIGHT, WOOD, WOOD_DARK, SKY, WHITE,
                    BERRY, LEAF, OUTLINE)
import kitchen

WORDMARK_FONT = "URW Bookman, C059, DejaVu Serif, serif"


def wordmark(cx, cy, size, text="Brindlebake"):
    """The game's name in chocolate letters with a thick white rim."""
    common = (f'x="{f(cx)}" y="{f(cy)}" font-family="{WORDMARK_FONT}" font-weight="bold" '
              f'font-size="{f(size)}" text-anchor="middle" dominant-baseline="central"')
    return (f'<text {common} fill="none" stroke="{CHOC}" stroke-width="{f(size * 0.34)}" '
            f'stroke-linejoin="round">{text}</text>'
            f'<text {common} fill="none" stroke="{WHITE}" stroke-width="{f(size * 0.2)}" '
            f'stroke-linejoin="round">{text}</text>'
            f'<text {common} fill="{PINK_DARK}">{text}</text>')


def cake_emblem(cx, base_y, s=1.0):
    """A two-tier strawberry cake with dripping cream and a cherry on top."""
    def X(v):
        return cx + v * s

    def Y(v):
        return base_y + v * s
    b = ""
    b += ellipse(cx, Y(0), 150 * s, 22 * s, CREAM_DARK, outline=None, extra='opacity="0.7"')
    # plate
    b += path(f"M{f(X(-150))},{f(Y(-12))} Q{f(cx)},{f(Y(22))} {f(X(150))},{f(Y(-12))} "
              f"L{f(X(140))},{f(Y(-24))} L{f(X(-140))},{f(Y(-24))}Z", WHITE)
    # bottom tier
    b += rect(X(-120), Y(-130), 240 * s, 110 * s, 24 * s, PINK_LIGHT)
    b += path(f"M{f(X(-120))},{f(Y(-100))} " + "".join(
        f"Q{f(X(-120 + 30 * i + 15))},{f(Y(-70 if i % 2 == 0 else -84))} {f(X(-120 + 30 * (i + 1)))},{f(Y(-100))} "
        for i in range(8)) + f"L{f(X(120))},{f(Y(-118))} Q{f(X(120))},{f(Y(-130))} {f(X(108))},{f(Y(-130))} "
        f"L{f(X(-108))},{f(Y(-130))} Q{f(X(-120))},{f(Y(-130))} {f(X(-120))},{f(Y(-118))}Z", WHITE)
    b += rect(X(-120), Y(-130), 240 * s, 110 * s, 24 * s, "none")
    for i in range(5):
        b += circle(X(-80 + 40 * i), Y(-48), 7 * s, BERRY, width=3 * s)
    # top tier
    b += rect(X(-80), Y(-215), 160 * s, 90 * s, 22 * s, BUTTER_LIGHT)
    b += path(f"M{f(X(-80))},{f(Y(-190))} " + "".join(
        f"Q{f(X(-80 + 32 * i + 16))},{f(Y(-160 if i % 2 == 0 else -176))} {f(X(-80 + 32 * (i + 1)))},{f(Y(-190))} "
        for i in range(5)) + f"L{f(X(80))},{f(Y(-200))} Q{f(X(80))},{f(Y(-215))} {f(X(66))},{f(Y(-215))} "
        f"L{f(X(-66))},{f(Y(-215))} Q{f(X(-80))},{f(Y(-215))} {f(X(-80))},{f(Y(-200))}Z", PINK)
    b += rect(X(-80), Y(-215), 160 * s, 90 * s, 22 * s, "none")
    # cream swirl and cherry
    b += path(f"M{f(X(-38))},{f(Y(-212))} Q{f(X(-40))},{f(Y(-245))} {f(X(0))},{f(Y(-248))} "
              f"Q{f(X(40))},{f(Y(-245))} {f(X(38))},{f(Y(-212))}Z", WHITE)
    b += path(f"M{f(X(4))},{f(Y(-268))} Q{f(X(14))},{f(Y(-300))} {f(X(34))},{f(Y(-306))}", "none", CHOC, 5 * s)
    b += circle(X(0), Y(-262), 20 * s, BERRY)
    b += shine(X(-7), Y(-270), 6 * s, 4 * s)
    return b


def logo():
    w = h = 640
    b = circle(320, 320, 300, CREAM, width=8)
    b += circle(320, 320, 272, "none", PINK_LIGHT, 14, extra='stroke-dasharray="2 30"')
    for a in range(0, 360, 45):
        import math
        r = 286
        b += star(320 + r * math.cos(math.radians(a + 22.5)), 320 + r * math.sin(math.radians(a + 22.5)),
                  14, BUTTER, width=3)
    art = cake_emblem(320, 390, 0.95)
    # ribbon with the wordmark
    art += path("M40,420 L110,410 L110,520 L40,530 L70,475Z", PINK_DARK)
    art += path("M600,420 L530,410 L530,520 L600,530 L570,475Z", PINK_DARK)
    art += path("M90,400 Q320,370 550,400 L550,500 Q320,470 90,500Z", PINK)
    art += path("M100,410 Q320,382 540,410", "none", PINK_LIGHT, 5, extra='opacity="0.8"')
    art += wordmark(320, 446, 70)
    return svg(w, h, b + group(art, "translate(0 36)"))


def arrow_icon(direction):
    def draw(cx, cy, r):
        s = r * 0.55
        d = -1 if direction == "left" else 1
        pts = [(cx - d * s * 0.75, cy - s * 0.28), (cx + d * s * 0.05, cy - s * 0.28),
               (cx + d * s * 0.05, cy - s * 0.7), (cx + d * s * 0.85, cy),
               (cx + d * s * 0.05, cy + s * 0.7), (cx + d * s * 0.05, cy + s * 0.28),
               (cx - d * s * 0.75, cy + s * 0.28)]
        from common import rounded_polygon
        return path(rounded_polygon(pts, s * 0.12), WHITE, width=OUTLINE)
    return draw


def _icon_lines(cx, cy, r):
    s = r * 0.5
    return "".join(line(cx - s * 0.7, cy + dy, cx + s * 0.7, cy + dy, CHOC, 15) +
                   line(cx - s * 0.7, cy + dy, cx + s * 0.7, cy + dy, WHITE, 8) for dy in (-s * 0.6, 0, s * 0.6))


def _icon_chevron_up(cx, cy, r):
    s = r * 0.5
    d = f"M{f(cx - s * 0.7)},{f(cy + s * 0.35)} L{f(cx)},{f(cy - s * 0.4)} L{f(cx + s * 0.7)},{f(cy + s * 0.35)}"
    return path(d, "none", CHOC, 17) + path(d, "none", WHITE, 9)


def _note(cx, cy, r):
    s = r * 0.55
    b = line(cx - s * 0.22, cy + s * 0.5, cx - s * 0.22, cy - s * 0.55, CHOC, 9)
    b += line(cx + s * 0.63, cy + s * 0.3, cx + s * 0.63, cy - s * 0.75, CHOC, 9)
    b += path(f"M{f(cx - s * 0.27)},{f(cy - s * 0.45)} L{f(cx - s * 0.27)},{f(cy - s * 0.72)} "
              f"L{f(cx + s * 0.68)},{f(cy - s * 0.95)} L{f(cx + s * 0.68)},{f(cy - s * 0.68)}Z", CHOC, CHOC, 3)
    b += ellipse(cx - s * 0.5, cy + s * 0.55, s * 0.32, s * 0.25, WHITE, width=4)
    b += ellipse(cx + s * 0.35, cy + s * 0.35, s * 0.32, s * 0.25, WHITE, width=4)
    return b


def _icon_music_on(cx, cy, r):
    return _note(cx, cy, r)


def _icon_music_off(cx, cy, r):
    s = r * 0.62
    return (_note(cx, cy, r) + line(cx - s, cy - s, cx + s, cy + s, CHOC, 14) +
            line(cx - s, cy - s, cx + s, cy + s, PINK_DARK, 7))


def _icon_camera(cx, cy, r):
    s = r * 0.55
    b = rect(cx - s * 0.35, cy - s * 0.75, s * 0.7, s * 0.4, 6, WHITE, width=4)
    b += rect(cx - s * 0.95, cy - s * 0.5, s * 1.9, s * 1.25, s * 0.25, WHITE, width=5)
    b += circle(cx, cy + s * 0.1, s * 0.42, SKY, width=5)
    b += circle(cx - s * 0.1, cy, s * 0.12, WHITE, outline=None)
    return b


def _icon_home(cx, cy, r):
    s = r * 0.58
    b = path(f"M{f(cx - s * 0.95)},{f(cy - s * 0.05)} L{f(cx)},{f(cy - s * 0.9)} L{f(cx + s * 0.95)},{f(cy - s * 0.05)}Z",
             PINK_LIGHT, width=5)
    b += rect(cx - s * 0.7, cy - s * 0.1, s * 1.4, s * 0.95, 6, WHITE, width=5)
    b += rect(cx - s * 0.2, cy + s * 0.3, s * 0.4, s * 0.55, 4, BUTTER, width=4)
    return b


def _icon_more(cx, cy, r):
    s = r * 0.5
    b = ""
    for i, (dx, dy) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)]):
        col = [PINK_LIGHT, MINT_LIGHT, BUTTER_LIGHT, WHITE][i]
        b += rect(cx + dx * s * 0.5 - s * 0.4, cy + dy * s * 0.5 - s * 0.4, s * 0.8, s * 0.8, s * 0.22, col, width=4)
    return b


def _icon_tick(cx, cy, r):
    return tick(cx, cy, r * 0.95)


def _icon_cross(cx, cy, r):
    return cross(cx, cy, r * 0.95)


def button_pair(dir_, name, w, h, fill, dark, icon, desc, kind="round", group_="UI/base"):
    make = round_button if kind == "round" else pill_button
    return [Asset(f"{dir_}/{name}.png", make(w, h, fill, dark, icon), w, h, desc, group_),
            Asset(f"{dir_}/{name}_p.png", make(w, h, fill, dark, icon, pressed=True), w, h,
                  "pressed: " + desc, group_)]


def loading_pieces():
    out = []
    b = rect(4, 4, 432, 48, 24, CREAM, width=6)
    b += rect(12, 12, 416, 32, 16, CREAM_DARK, outline=None)
    out.append(Asset("UI/loading/loading_bar_frame.png", svg(440, 56, b), 440, 56,
                     "loading bar frame: cream rounded trough, chocolate outline (fill goes 8 px inside)",
                     "UI/loading"))
    b = rect(0, 0, 424, 40, 20, PINK, outline=None)
    for i in range(-2, 30):
        b += path(f"M{i * 24},40 L{i * 24 + 14},0 L{i * 24 + 26},0 L{i * 24 + 12},40Z", PINK_LIGHT, outline=None,
                  extra='opacity="0.6"')
    b += rect(10, 6, 404, 8, 4, WHITE, outline=None, extra='opacity="0.45"')
    clip = '<clipPath id="c"><rect width="424" height="40" rx="20"/></clipPath>'
    out.append(Asset("UI/loading/loading_bar_fill.png", svg(424, 40, f'<g clip-path="url(#c)">{b}</g>', clip),
                     424, 40, "loading bar fill: strawberry-pink candy stripes (sits 8 px inside the frame)",
                     "UI/loading"))
    b = circle(16, 16, 11, BUTTER, width=4) + shine(12, 11, 4, 2.5)
    out.append(Asset("UI/loading/loading_dot.png", svg(32, 32, b), 32, 32,
                     "one loading dot: butter-yellow candy ball (Image_1..3)", "UI/loading"))
    return out


def title_pieces():
    out = []
    # bunting banner hanging from the top-left to the top-right corner
    w, h = 640, 190
    b = path("M-10,18 Q320,120 650,18", "none", CHOC, 6)
    cols = [PINK, MINT, BUTTER, PINK_LIGHT, MINT_DARK, BUTTER_DARK]
    for i in range(11):
        t = (i + 0.5) / 11
        x = -10 + 660 * t
        y = (1 - t) ** 2 * 18 + 2 * (1 - t) * t * 120 + t * t * 18
        slope = (1 - t) * (120 - 18) * 2 + t * (18 - 120) * 2
        import math
        ang = math.degrees(math.atan2(slope, 660))
        flag = path("M-26,0 L26,0 L0,58Z", cols[i % len(cols)], width=4)
        flag += path("M-14,6 L14,6 L0,36Z", WHITE, outline=None, extra='opacity="0.35"')
        out_g = group(flag, f"translate({f(x)} {f(y - 2)}) rotate({f(ang)})")
        b += out_g
    for x, y, s in ((60, 150, 12), (590, 150, 12), (320, 150, 9)):
        b += star(x, y, s, BUTTER, width=3)
    out.append(Asset("UI/main/main_banner.png", svg(w, h, b), w, h,
                     "bunting garland across the top of the title; its top-left corner goes to the screen's (Image_lang)",
                     "UI/main"))
    # table
    w, h = 640, 330
    b = rect(-20, 40, 680, 300, 0, WOOD)
    for y in (120, 200, 280):
        b += path(f"M-20,{y} Q200,{y - 8} 660,{y + 4}", "none", WOOD_DARK, 4, extra='opacity="0.6"')
    b += rect(-20, 10, 680, 60, 18, WOOD_DARK)
    b += rect(-20, 4, 680, 50, 18, WOOD)
    # cloth
    # the cloth flares out to row 120, then hangs straight: on tall screens its straight rows (with
    # the plain wood between the grain lines at 120 and 200) are repeated to make the table taller
    hem = " ".join(f"Q{f(550 - 460 * (k + 0.5) / 6)},230 {f(550 - 460 * (k + 1) / 6)},210" for k in range(6))
    b += path(f"M120,30 L520,30 L550,120 L550,210 {hem} L90,120Z", PINK_LIGHT)
    for i in range(5):
        x1 = 150 + 80 * i + (-20 + 5 * i) * 80 / 165
        b += path(f"M{150 + 80 * i},40 L{f(x1)},120 L{f(x1)},205", "none", WHITE, 10,
                  extra='opacity="0.7"')
    out.append(Asset("UI/main/main_table.png", svg(w, h, b), w, h,
                     "wooden table top with a pink cloth, full width, stands on the bottom edge (Image_zhuozi)",
                     "UI/main"))
    w, h = 300, 280
    out.append(Asset("UI/main/main_cake.png", svg(w, h, cake_emblem(150, 268, 0.85)), w, h,
                     "two-tier strawberry cake on a plate; the plate touches the bottom edge (Image_dangao)", "UI/main"))
    w = h = 128
    b = rect(6, 6, 116, 116, 28, WHITE, width=6) + rect(16, 16, 96, 96, 20, "none", PINK_LIGHT, 4,
                                                        extra='stroke-dasharray="8 8"')
    out.append(Asset("UI/main/main_icon_frame.png", svg(w, h, b), w, h,
                     "empty white rounded frame for the promotion icon slot (Img_IconAd; hidden while the feed is empty)",
                     "UI/main"))
    return out


def menu_pieces():
    out = []
    g = "UI/menu"
    specs = [
        ("menu_btn_list", BUTTER, BUTTER_DARK, _icon_lines, "unfold the menu: three stacked lines on butter yellow (Button_MenuList)"),
        ("menu_btn_close", BUTTER, BUTTER_DARK, _icon_chevron_up, "fold the menu: up chevron on butter yellow (Button_Close)"),
        ("menu_btn_music_on", MINT, MINT_DARK, _icon_music_on, "sound is on: music note on mint (Button_Music_On, title Button_Sound_On)"),
        ("menu_btn_music_off", "#C9D3DB", "#98A6B2", _icon_music_off,
         "sound is off: music note struck through on grey (Button_Music_Off, title Button_Sound_Off)"),
        ("menu_btn_camera", SKY, "#7FC3DD", _icon_camera, "take a photo: camera on sky blue (Button_Camera)"),
        ("menu_btn_home", PINK, PINK_DARK, _icon_home, "back to the title: house on strawberry pink (Button_Home)"),
        ("menu_btn_more", MINT, MINT_DARK, _icon_more, "more games: four little tiles on mint (Button_More)"),
    ]
    for name, fill, dark, icon, desc in specs:
        out += button_pair(g, name, 96, 96, fill, dark, icon, desc, group_=g)
    b = rect(8, 8, 100, 584, 50, CREAM, width=6) + rect(20, 20, 76, 560, 38, "none", PINK_LIGHT, 4,
                                                      extra='stroke-dasharray="3 14"')
    out.append(Asset(f"{g}/menu_strip.png", svg(116, 600, b), 116, 600,
                     "vertical cream strip with rounded ends, behind the unfolded buttons", g))
    return out


def msgbox_pieces():
    out = []
    g = "UI/msgbox"
    w, h = 520, 380
    b = rect(10, 22, 500, 350, 48, CREAM_DARK, outline=None)
    b += rect(8, 10, 504, 350, 48, CREAM, width=7)
    b += rect(26, 28, 468, 314, 34, "none", PINK_LIGHT, 5, extra='stroke-dasharray="4 16"')
    b += path(heart_path(260, 20, 18), PINK, width=5)
    out.append(Asset(f"{g}/msg_panel.png", svg(w, h, b), w, h,
                     "message panel: cream card, dotted pink inner edge, a heart on the top edge; "
                     "text area about 420x200 in the middle (Image_Back)", g))
    out += button_pair(g, "msg_btn_yes", 160, 96, MINT, MINT_DARK, _icon_tick, "yes: tick on a mint pill (Button_Yes)",
                       kind="pill", group_=g)
    out += button_pair(g, "msg_btn_no", 160, 96, PINK, PINK_DARK, _icon_cross, "no: cross on a pink pill (Button_No)",
                       kind="pill", group_=g)
    out += button_pair(g, "msg_btn_ok", 200, 96, BUTTER, BUTTER_DARK, _icon_tick, "OK: tick on a butter pill (Button_Ok)",
                       kind="pill", group_=g)
    out += button_pair(g, "msg_btn_close", 80, 80, PINK, PINK_DARK, lambda cx, cy, r: cross(cx, cy, r * 0.9),
                       "close: round pink cross (Button_Close)", group_=g)
    return out


def more_pieces():
    """The more-games window's own card, shown while no promotion picture is on the device."""
    out = []
    g = "UI/more"
    w, h = 440, 560
    b = rect(12, 26, 420, 526, 44, CREAM_DARK, outline=None)
    b += rect(10, 12, 420, 526, 44, CREAM, width=7)
    b += rect(30, 32, 380, 486, 30, "none", MINT_LIGHT, 5, extra='stroke-dasharray="4 16"')
    # four game tiles, a little tilted, as on the menu bar's more button
    tiles = [(150, 190, PINK_LIGHT, -8), (290, 190, MINT_LIGHT, 6), (150, 330, BUTTER_LIGHT, 5), (290, 330, SKY, -6)]
    for cx, cy, col, rot in tiles:
        b += group(rect(cx - 58, cy - 58, 116, 116, 26, col, width=6), f"rotate({rot} {cx} {cy})")
    b += circle(150, 190, 22, PINK, width=5)
    b += star(290, 190, 30, BUTTER, width=5)
    b += path(heart_path(150, 322, 30), BERRY, width=5)
    b += rect(268, 308, 44, 44, 10, MINT, width=5)
    for x, y, r in [(70, 450, 14), (370, 460, 18), (220, 470, 11), (80, 90, 12), (360, 95, 15)]:
        b += star(x, y, r, BUTTER, width=3)
    out.append(Asset(f"{g}/more_card.png", svg(w, h, b), w, h,
                     "cream card with four tilted game tiles (dot, star, heart, square) and little stars; the "
                     "more-games window's own look while no promotion picture is on the device (Img_More)", g))
    return out


# Where the pieces were drawn to sit, in design points (origin bottom left, y up).
# Layouts may place them differently; these positions are the ones checked by eye.
PLACEMENT = [
    ("loading window (index 0)", "Image_Bg loading_bg.jpg centred (320, 480); Panel_anipos with Ani/loading at (320, 420); "
     "Image_loading = loading_bar_frame.png at (320, 330) with the fill 8 px inside; dots Image_1..3 at y 270, "
     "x 290 / 320 / 350"),
    ("title (index 1)", "bg bg_main.jpg centred (320, 480); Image_zhuozi main_table.png centred (320, 165); Image_lang "
     "main_banner.png top-left at the screen's top-left; Panel_logo with Ani/dangao_logo at (320, 520); Image_dangao "
     "main_cake.png centred (480, 260); Panel_Tovrelin at (140, 190); Panel_start (about 240x240) centred (320, 150); "
     "Button_Sound_On/Off (96x96) centred (580, 900); Img_IconAd (128x128) centred (80, 620)"),
    ("cooking screens (3..13)", "bg centred (320, 480); Button_Return centred (70, 890); Button_Next centred (570, 80); "
     "the menu bar's buttons (96x96) stack down the right edge from (570, 890) with 110 between them"),
    ("message box (index 17)", "Image_Back msg_panel.png centred (320, 480); Label_Text in the middle, about 420x200; "
     "Button_Yes / Button_No centred (200, 360) / (440, 360), Button_Ok centred (320, 360), Button_Close centred "
     "(550, 640) on the panel's corner"),
    ("more-games window (UI/UI_MoreGame.json)", "Img_More more_card.png centred (320, 480) over a dimmed screen; "
     "Btn_Close msg_btn_close.png centred (580, 900)"),
]


def assets():
    out = [Asset("UI/base/Logo.png", logo(), 640, 640,
                 "studio and game logo: cream badge with a two-tier cake and the wordmark \"Brindlebake\" on a "
                 "pink ribbon; shown at scale 0.6 on a plain background", "UI/base")]
    out += button_pair("UI/base", "Button_Next", 110, 106, MINT, MINT_DARK, arrow_icon("right"),
                       "next: round mint button with a white arrow to the right (Button_Next)")
    out += button_pair("UI/base", "Button_Return", 110, 106, PINK, PINK_DARK, arrow_icon("left"),
                       "return: round pink button with a white arrow to the left (Button_Return)")
    out += loading_pieces()
    out.append(kitchen.loading_background())
    out += title_pieces()
    out.append(kitchen.title_background())
    out += menu_pieces()
    out += msgbox_pieces()
    out += more_pieces()
    return out
