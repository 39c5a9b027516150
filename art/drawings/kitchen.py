"""Full-screen kitchen backdrops (640 x 960): title, loading and the cooking screens.

Every room is built from the same furniture (wallpaper, window, shelves,
tiles, counter) so the screens feel like one kitchen seen from different spots.
The middle of each screen is kept calm: the screens place their own objects there.
"""

import math

from common import (Asset, svg, f, rect, circle, ellipse, path, line, group, star, heart_path, shine,
                    CREAM, CREAM_DARK, PINK, PINK_LIGHT, PINK_DARK, MINT, MINT_LIGHT, MINT_DARK,
                    BUTTER, BUTTER_LIGHT, BUTTER_DARK, CHOC, CHOC_LIGHT, WOOD, WOOD_DARK, SKY, WHITE,
                    BERRY, LEAF, STEEL, STEEL_DARK)

W, H = 640, 960


def wallpaper(kind, base, accent):
    b = f'<rect width="{W}" height="{H}" fill="{base}"/>'
    if kind == "stripes":
        for x in range(0, W, 80):
            b += f'<rect x="{x}" width="40" height="{H}" fill="{accent}" opacity="0.55"/>'
    elif kind == "dots":
        for j, y in enumerate(range(20, H, 56)):
            for x in range(20 + (28 if j % 2 else 0), W + 30, 56):
                b += f'<circle cx="{x}" cy="{y}" r="7" fill="{accent}" opacity="0.7"/>'
    elif kind == "hearts":
        for j, y in enumerate(range(30, H, 70)):
            for x in range(30 + (35 if j % 2 else 0), W + 40, 70):
                b += path(heart_path(x, y, 8), accent, outline=None, extra='opacity="0.6"')
    elif kind == "diamonds":
        for j, y in enumerate(range(0, H + 60, 60)):
            for x in range(0 + (30 if j % 2 else 0), W + 60, 60):
                b += path(f"M{x},{y - 12} L{x + 9},{y} L{x},{y + 12} L{x - 9},{y}Z", accent, outline=None,
                          extra='opacity="0.6"')
    return b


def backsplash(y0, y1, a=WHITE, b_=MINT_LIGHT, size=40):
    out = f'<rect y="{y0}" width="{W}" height="{y1 - y0}" fill="{a}"/>'
    for j, y in enumerate(range(y0, y1, size)):
        for i, x in enumerate(range(0, W, size)):
            if (i + j) % 2 == 0:
                out += f'<rect x="{x}" y="{y}" width="{size}" height="{min(size, y1 - y)}" fill="{b_}"/>'
    for y in range(y0, y1, size):
        out += f'<line x1="0" y1="{y}" x2="{W}" y2="{y}" stroke="{CREAM_DARK}" stroke-width="2"/>'
    for x in range(0, W, size):
        out += f'<line x1="{x}" y1="{y0}" x2="{x}" y2="{y1}" stroke="{CREAM_DARK}" stroke-width="2"/>'
    return out


def counter(y, top=WOOD, front=CREAM, knob=PINK, doors=4):
    """A counter top at row y over cupboard doors; knob None: doors without knobs (hidden under a table)."""
    b = rect(-10, y + 34, W + 20, H - y, 0, front, width=6)
    dw = W / doors
    for i in range(doors):
        b += rect(i * dw + 14, y + 62, dw - 28, H - y - 40, 18, "none", CREAM_DARK if front == CREAM else WHITE, 5,
                  extra='opacity="0.8"')
        if knob:
            b += circle(i * dw + (dw - 34 if i % 2 == 0 else 34), y + 130, 9, knob, width=4)
    b += rect(-10, y, W + 20, 40, 12, top, width=6)
    b += rect(-10, y + 4, W + 20, 10, 5, WHITE, outline=None, extra='opacity="0.3"')
    return b


def window(x, y, w, h, curtains=PINK):
    b = rect(x - 12, y - 12, w + 24, h + 24, 22, CREAM, width=6)
    b += rect(x, y, w, h, 12, SKY, width=5)
    b += circle(x + w * 0.75, y + h * 0.3, min(w, h) * 0.12, BUTTER, width=4)
    cx, cy = x + w * 0.3, y + h * 0.55
    b += path(f"M{f(cx - 40)},{f(cy)} q0,-24 22,-22 q8,-22 30,-14 q16,-12 30,4 q22,0 20,32Z", WHITE, width=4)
    b += line(x + w / 2, y, x + w / 2, y + h, CREAM, 12) + line(x, y + h / 2, x + w, y + h / 2, CREAM, 12)
    b += rect(x - 26, y + h + 6, w + 52, 20, 8, CREAM, width=5)
    # curtains and valance
    b += path(f"M{f(x - 30)},{f(y - 20)} L{f(x + w * 0.22)},{f(y - 20)} Q{f(x + w * 0.1)},{f(y + h * 0.5)} "
              f"{f(x + 10)},{f(y + h + 10)} L{f(x - 30)},{f(y + h + 10)}Z", curtains)
    b += path(f"M{f(x + w + 30)},{f(y - 20)} L{f(x + w * 0.78)},{f(y - 20)} Q{f(x + w * 0.9)},{f(y + h * 0.5)} "
              f"{f(x + w - 10)},{f(y + h + 10)} L{f(x + w + 30)},{f(y + h + 10)}Z", curtains)
    n = 6
    sc = "".join(f"q{f((w + 60) / n / 2)},26 {f((w + 60) / n)},0 " for _ in range(n))
    b += path(f"M{f(x - 30)},{f(y - 36)} h{f(w + 60)} v22 " +
              "".join(f"q{f(-(w + 60) / n / 2)},26 {f(-(w + 60) / n)},0 " for _ in range(n)) + "Z", curtains)
    del sc
    return b


def jar(x, base_y, w, h, fill, lid=PINK):
    b = rect(x, base_y - h, w, h, w * 0.25, WHITE, width=5, extra='fill-opacity="0.85"')
    b += rect(x + 6, base_y - h * 0.7, w - 12, h * 0.7 - 6, w * 0.18, fill, outline=None)
    b += rect(x - 4, base_y - h - 14, w + 8, 18, 7, lid, width=5)
    b += rect(x + 8, base_y - h + 10, 6, h * 0.45, 3, WHITE, outline=None, extra='opacity="0.7"')
    return b


def shelf(x, y, w, items=()):
    b = ""
    for it in items:
        b += it
    b += rect(x, y, w, 18, 6, WOOD, width=5)
    for bx in (x + 24, x + w - 40):
        b += path(f"M{bx},{y + 18} v26 h16Z", WOOD_DARK, width=4)
    return b


def plate_stack(cx, base_y, n=3, col=WHITE, rim=PINK_LIGHT):
    b = ""
    for i in range(n):
        y = base_y - i * 12
        b += ellipse(cx, y - 6, 44, 10, col, width=4) + ellipse(cx, y - 8, 30, 5, "none", rim, 3)
    return b


def standing_plate(cx, base_y, r, col=WHITE, rim=PINK):
    return (circle(cx, base_y - r, r, col, width=5) + circle(cx, base_y - r, r * 0.7, "none", rim, 5) +
            circle(cx, base_y - r, r * 0.45, "none", CREAM_DARK, 3))


def utensil_rail(x0, x1, y):
    b = line(x0, y, x1, y, STEEL_DARK, 8)
    n = 4
    for i in range(n):
        cx = x0 + 30 + i * (x1 - x0 - 60) / (n - 1)
        b += line(cx, y, cx, y + 18, CHOC, 4)
        kind = i % 4
        if kind == 0:   # wooden spoon
            b += line(cx, y + 18, cx, y + 110, WOOD_DARK, 10) + ellipse(cx, y + 128, 16, 24, WOOD, width=4)
        elif kind == 1:  # whisk
            b += line(cx, y + 18, cx, y + 70, CHOC_LIGHT, 10)
            for dx in (-14, -5, 5, 14):
                b += path(f"M{cx},{y + 68} Q{cx + dx * 1.6},{y + 110} {cx},{y + 140}", "none", STEEL_DARK, 4)
        elif kind == 2:  # spatula
            b += line(cx, y + 18, cx, y + 90, PINK_DARK, 10) + rect(cx - 18, y + 90, 36, 50, 12, PINK, width=4)
        else:           # ladle
            b += line(cx, y + 18, cx, y + 110, STEEL_DARK, 8) + path(
                f"M{cx - 22},{y + 110} a22,22 0 0 0 44,0Z", STEEL, width=4)
    return b


def clock(cx, cy, r):
    b = circle(cx, cy, r, WHITE, width=6) + circle(cx, cy, r - 10, "none", PINK_LIGHT, 4)
    for a in range(0, 360, 30):
        ra = math.radians(a)
        b += circle(cx + (r - 18) * math.cos(ra), cy + (r - 18) * math.sin(ra), 3, CHOC_LIGHT, outline=None)
    b += line(cx, cy, cx + r * 0.45, cy - r * 0.2, CHOC, 6) + line(cx, cy, cx - r * 0.1, cy - r * 0.6, CHOC, 5)
    b += circle(cx, cy, 6, PINK, width=3)
    return b


def plant(cx, base_y):
    b = ""
    for a, l in ((-40, 60), (-10, 80), (20, 70), (45, 55)):
        ra = math.radians(a - 90)
        tx, ty = cx + l * math.cos(ra), base_y - 40 + l * math.sin(ra)
        b += path(f"M{cx},{base_y - 40} Q{f((cx + tx) / 2 - 14)},{f((base_y - 40 + ty) / 2)} {f(tx)},{f(ty)} "
                  f"Q{f((cx + tx) / 2 + 14)},{f((base_y - 40 + ty) / 2 + 6)} {cx},{base_y - 40}Z", LEAF, width=4)
    b += path(f"M{cx - 34},{base_y - 44} h68 l-8,44 h-52Z", PINK, width=5)
    return b


def bowl(cx, top_y, w, fill_col=None, col=MINT):
    h = w * 0.5
    b = ""
    b += ellipse(cx, top_y + h + 8, w * 0.42, 12, CHOC, outline=None, extra='opacity="0.15"')
    b += path(f"M{f(cx - w / 2)},{f(top_y)} Q{f(cx - w / 2)},{f(top_y + h)} {f(cx)},{f(top_y + h)} "
              f"Q{f(cx + w / 2)},{f(top_y + h)} {f(cx + w / 2)},{f(top_y)}Z", col, width=6)
    b += ellipse(cx, top_y, w / 2, w * 0.1, MINT_LIGHT if col == MINT else WHITE, width=6)
    if fill_col:
        b += ellipse(cx, top_y + 6, w / 2 - 16, w * 0.075, fill_col, outline=None)
        b += path(f"M{f(cx - 40)},{f(top_y + 6)} q40,-16 80,0 q-30,10 -60,0", "none", WHITE, 5, extra='opacity="0.7"')
    b += path(f"M{f(cx - w * 0.36)},{f(top_y + h * 0.3)} Q{f(cx - w * 0.3)},{f(top_y + h * 0.7)} "
              f"{f(cx - w * 0.1)},{f(top_y + h * 0.85)}", "none", WHITE, 8, extra='opacity="0.5"')
    return b


def bunting(y, n=9, sag=50):
    b = path(f"M-10,{y} Q320,{y + sag * 2} 650,{y}", "none", CHOC, 5)
    cols = [PINK, MINT, BUTTER, PINK_LIGHT, MINT_DARK, BUTTER_DARK]
    for i in range(n):
        t = (i + 0.5) / n
        x = -10 + 660 * t
        yy = (1 - t) ** 2 * y + 2 * (1 - t) * t * (y + sag * 2) + t * t * y
        slope = 2 * (1 - t) * sag * 2 - 2 * t * sag * 2
        ang = math.degrees(math.atan2(slope, 660))
        b += group(path("M-22,0 L22,0 L0,48Z", cols[i % len(cols)], width=4), f"translate({f(x)} {f(yy)}) rotate({f(ang)})")
    return b


def balloon(cx, cy, col):
    return (path(f"M{cx},{cy + 50} q-14,40 6,80", "none", CHOC_LIGHT, 3) +
            ellipse(cx, cy, 38, 48, col, width=5) + path(f"M{cx - 7},{cy + 52} h14 l-7,-10Z", col, width=3) +
            shine(cx - 13, cy - 18, 9, 14, rot=20))


def confetti(seed, count, y0, y1):
    # a fixed little generator so the picture is the same on every build
    s = seed
    b = ""
    cols = [PINK, MINT, BUTTER, SKY, PINK_LIGHT]
    for i in range(count):
        s = (s * 1103515245 + 12345) % (2 ** 31)
        x = s % W
        s = (s * 1103515245 + 12345) % (2 ** 31)
        y = y0 + s % (y1 - y0)
        s = (s * 1103515245 + 12345) % (2 ** 31)
        a = s % 180
        b += rect(x, y, 14, 7, 3, cols[i % len(cols)], outline=None,
                  extra=f'transform="rotate({a} {x + 7} {y + 3})" opacity="0.85"')
    return b


def fridge(x, y, w, h):
    b = rect(x, y, w, h, 30, MINT, width=7)
    b += line(x + 4, y + h * 0.36, x + w - 4, y + h * 0.36, CHOC, 6)
    b += rect(x + w - 44, y + 40, 16, h * 0.2, 8, WHITE, width=4)
    b += rect(x + w - 44, y + h * 0.42, 16, h * 0.25, 8, WHITE, width=4)
    b += rect(x + 22, y + 22, 24, h * 0.28, 12, WHITE, outline=None, extra='opacity="0.45"')
    b += star(x + 70, y + 110, 22, BUTTER, width=4)
    b += path(heart_path(x + 120, y + 170, 18), PINK, width=4)
    b += rect(x + 20, y + h - 4, 30, 18, 6, CHOC_LIGHT, width=4) + rect(x + w - 50, y + h - 4, 30, 18, 6, CHOC_LIGHT, width=4)
    return b


def oven(cx, y, w, h):
    x = cx - w / 2
    b = rect(x, y, w, h, 26, STEEL, width=7)
    b += rect(x, y, w, 70, 26, PINK, width=7)
    for i, kx in enumerate((x + 50, x + 110, x + w - 110, x + w - 50)):
        b += circle(kx, y + 35, 16, WHITE, width=5) + line(kx, y + 35, kx, y + 22, CHOC, 5)
    b += rect(x + 40, y + 110, w - 80, h - 170, 22, CHOC_LIGHT, width=6)
    b += rect(x + 64, y + 134, w - 128, h - 218, 14, "#F7B56B", width=5)
    b += path(f"M{f(x + 80)},{f(y + 150)} l40,0 l-40,40Z", WHITE, outline=None, extra='opacity="0.35"')
    b += rect(x + 70, y + 86, w - 140, 18, 9, WHITE, width=5)
    b += rect(x + 20, y + h - 8, 50, 20, 8, CHOC_LIGHT, width=4) + rect(x + w - 70, y + h - 8, 50, 20, 8, CHOC_LIGHT, width=4)
    return b


def cutting_board(cx, cy, w, h):
    b = rect(cx - w / 2 + 8, cy - h / 2 + 12, w, h, 40, WOOD_DARK, outline=None, extra='opacity="0.5"')
    b += rect(cx - w / 2, cy - h / 2, w, h, 40, WOOD, width=7)
    b += circle(cx + w / 2 - 50, cy - h / 2 + 50, 16, CREAM, width=5)
    for i in range(4):
        yy = cy - h / 2 + 90 + i * (h - 140) / 3
        b += path(f"M{f(cx - w / 2 + 50)},{f(yy)} Q{f(cx)},{f(yy - 12)} {f(cx + w / 2 - 70)},{f(yy + 4)}", "none",
                  WOOD_DARK, 4, extra='opacity="0.6"')
    return b


def turntable(cx, y):
    b = ellipse(cx, y + 70, 120, 20, CHOC, outline=None, extra='opacity="0.15"')
    b += path(f"M{cx - 40},{y + 70} h80 l-20,-60 h-40Z", PINK, width=5)
    b += ellipse(cx, y, 170, 34, WHITE, width=6) + ellipse(cx, y - 4, 130, 22, "none", PINK_LIGHT, 4)
    return b


def _room(body):
    return svg(W, H, body)


def loading_background():
    b = wallpaper("stripes", CREAM, PINK_LIGHT)
    b += shelf(60, 330, 520, [jar(100, 330, 70, 100, PINK), jar(200, 330, 60, 80, BUTTER, MINT),
                               jar(290, 330, 80, 110, CREAM_DARK, BUTTER), jar(400, 330, 64, 90, MINT, PINK),
                               plate_stack(520, 330, 3)])
    b += shelf(90, 800, 460, [plant(150, 800), jar(230, 800, 60, 76, BERRY, BUTTER),
                               standing_plate(360, 800, 56), jar(450, 800, 70, 96, BUTTER_LIGHT, PINK)])
    b += rect(-10, 880, W + 20, 90, 0, WOOD, width=6)
    for x, y, s in ((60, 120, 16), (580, 180, 20), (320, 90, 12), (570, 620, 14), (70, 560, 18)):
        b += star(x, y, s, BUTTER, width=3)
    return Asset("UI/loading/loading_bg.jpg", _room(b), W, H,
                 "loading backdrop: cream and pink striped wall, two shelves of jars, plates and a plant; "
                 "calm middle band (design y 200..580) for the loading animation, bar and dots (Image_Bg)", "UI/loading")


def title_background():
    b = wallpaper("dots", BUTTER_LIGHT, WHITE)
    b += window(180, 250, 280, 220)
    b += clock(540, 200, 56)
    b += utensil_rail(20, 170, 170)
    b += shelf(470, 440, 160, [jar(490, 440, 52, 70, PINK, MINT), jar(560, 440, 52, 84, MINT, BUTTER)])
    b += shelf(10, 440, 160, [plate_stack(60, 440, 3), jar(110, 440, 48, 64, BUTTER, PINK)])
    b += backsplash(560, 700)
    # no knobs: the table (main_table) stands over the doors, and on tall screens their plain rows
    # are repeated under it
    b += counter(660, WOOD, MINT_LIGHT, None, 4)
    return Asset("UI/main/bg_main.jpg", _room(b), W, H,
                 "title backdrop: cosy kitchen with a curtained window, clock, utensils, shelves of jars and a "
                 "mint counter; main_table covers the bottom 330 (bg)", "UI/main")


def cooking_backgrounds():
    out = []

    def add(index, path_, desc, body):
        out.append(Asset(path_, _room(body), W, H, f"screen {index} placeholder backdrop: {desc}", "Cooking backdrops"))

    # 3: fridge desk
    b = wallpaper("diamonds", CREAM, MINT_LIGHT)
    b += window(380, 150, 200, 170, MINT)
    b += shelf(350, 440, 260, [jar(370, 440, 56, 76, PINK), jar(450, 440, 56, 90, BUTTER, MINT),
                               plate_stack(560, 440, 2)])
    b += backsplash(500, 640, WHITE, PINK_LIGHT)
    b += counter(620, WOOD, CREAM, MINT_DARK, 3)
    b += fridge(24, 150, 280, 760)
    add(3, "UI/dt_bingxiang/bg_03.jpg", "a mint fridge on the left and a long desk to the right (desk top at y 620)", b)

    # 4: pouring into the bowl
    b = wallpaper("stripes", CREAM, MINT_LIGHT)
    b += window(200, 130, 240, 200)
    b += utensil_rail(440, 620, 90)
    b += shelf(20, 400, 180, [jar(40, 400, 56, 80, CREAM_DARK), jar(120, 400, 56, 64, PINK, BUTTER)])
    b += backsplash(470, 640)
    b += counter(620, WOOD, CREAM, PINK, 4)
    b += bowl(320, 500, 300)
    add(4, "UI/dt_daoliao/bg_04.jpg", "counter with a big empty mint mixing bowl in the middle (bowl rim at y 500)", b)

    # 5: cutting fruit
    b = wallpaper("dots", PINK_LIGHT, WHITE)
    b += window(60, 110, 200, 170, MINT)
    b += shelf(330, 260, 280, [jar(350, 260, 60, 90, BERRY, MINT), jar(440, 260, 60, 76, BUTTER, PINK),
                               plant(560, 260)])
    b += backsplash(360, 420, WHITE, BUTTER_LIGHT)
    b += counter(400, WOOD, CREAM, PINK, 4)
    b += cutting_board(320, 660, 520, 380)
    add(5, "UI/dt_qieshuiguo/bg_05.jpg", "a big wooden cutting board on the counter (board 520x380 centred at y 660)", b)

    # 6: stirring
    b = wallpaper("hearts", CREAM, PINK_LIGHT)
    b += utensil_rail(40, 260, 110)
    b += window(360, 130, 220, 180)
    b += backsplash(470, 640, WHITE, BUTTER_LIGHT)
    b += counter(620, WOOD, MINT_LIGHT, PINK, 4)
    b += bowl(320, 470, 340, BUTTER_LIGHT)
    add(6, "UI/dt_hunhejiaoban/bg_06.jpg", "counter with a mint bowl of yellow batter (bowl rim at y 470)", b)

    # 7: moulds
    b = wallpaper("stripes", BUTTER_LIGHT, CREAM)
    for y in (200, 380):
        b += shelf(40, y, 560, [jar(80 + i * 130, y, 60, 70 + (i % 2) * 20, [PINK, MINT, BUTTER, CREAM_DARK][i],
                                    [MINT, PINK, PINK, BUTTER][i]) for i in range(4)])
    b += backsplash(500, 660, WHITE, PINK_LIGHT)
    b += counter(640, WOOD, CREAM, MINT_DARK, 4)
    add(7, "UI/dt_muju/bg_07.jpg", "pantry shelves above, an empty counter for the moulds (counter top at y 640)", b)

    # 8: oven
    b = wallpaper("diamonds", PINK_LIGHT, WHITE)
    b += backsplash(380, 560, WHITE, MINT_LIGHT)
    b += counter(540, WOOD, CREAM, PINK, 4)
    b += utensil_rail(30, 200, 100) + clock(520, 170, 60)
    b += oven(320, 300, 380, 560)
    add(8, "UI/dt_kaoxiang/bg_08.jpg", "a big pink-and-steel oven in the middle with a glowing window (door 300x390 at y 410)", b)

    # 9: plates
    b = wallpaper("dots", MINT_LIGHT, WHITE)
    b += rect(60, 100, 520, 460, 30, WOOD, width=7) + rect(80, 120, 480, 420, 20, CREAM, width=5)
    b += shelf(80, 280, 480, [standing_plate(140 + i * 120, 280, 48, WHITE, [PINK, MINT, BUTTER, PINK][i]) for i in range(4)])
    b += shelf(80, 470, 480, [plate_stack(150 + i * 170, 470, 3, WHITE, [MINT, PINK, BUTTER][i]) for i in range(3)])
    b += counter(620, WOOD, CREAM, MINT_DARK, 3)
    add(9, "UI/dt_tuopan/bg_09.jpg", "a dresser of plates above an empty counter (counter top at y 620)", b)

    # 10: decorating
    b = wallpaper("hearts", BUTTER_LIGHT, WHITE)
    b += window(190, 110, 260, 190)
    b += shelf(20, 400, 160, [jar(40, 400, 50, 70, PINK, MINT), jar(110, 400, 50, 84, MINT, PINK)])
    b += shelf(460, 400, 160, [jar(480, 400, 50, 80, BUTTER, PINK), jar(550, 400, 50, 64, BERRY, BUTTER)])
    b += backsplash(470, 600, WHITE, PINK_LIGHT)
    b += counter(580, WOOD, MINT_LIGHT, PINK, 4)
    b += turntable(320, 620)
    add(10, "UI/dt_zhuangshi/bg_10.jpg", "a white cake turntable on the counter (turntable top at y 620)", b)

    # 11: candles
    b = wallpaper("stripes", PINK_LIGHT, CREAM)
    b += bunting(60, 9, 40)
    b += window(200, 200, 240, 190, MINT)
    b += backsplash(480, 640)
    b += counter(620, WOOD, CREAM, PINK, 4)
    b += jar(540, 620, 56, 90, BUTTER_LIGHT, MINT)
    for i, col in enumerate((PINK, MINT, BUTTER)):
        b += rect(550 + i * 12, 500 - i * 6, 8, 50, 3, col, width=3)
    add(11, "UI/dt_lazhu/bg_11.jpg", "party kitchen: bunting, window, counter with a jar of candles (counter top at y 620)", b)

    # 12: finished cake
    b = wallpaper("dots", CREAM, PINK_LIGHT)
    b += bunting(40, 9, 50) + bunting(150, 7, 30)
    b += balloon(80, 330, PINK) + balloon(560, 300, MINT) + balloon(600, 420, BUTTER)
    b += confetti(12, 40, 200, 600)
    b += rect(-10, 640, W + 20, 340, 0, PINK_LIGHT, width=6)
    for i in range(8):
        b += rect(i * 80, 640, 40, 340, 0, WHITE, outline=None, extra='opacity="0.5"')
    b += rect(-10, 620, W + 20, 40, 12, WOOD, width=6)
    add(12, "UI/dt_jiesuan/bg_12.jpg", "celebration: bunting, balloons, confetti, a striped party table (table top at y 620)", b)

    # eating room, also the default background of the finished cake
    b = wallpaper("hearts", BUTTER_LIGHT, PINK_LIGHT)
    b += window(60, 120, 200, 170)
    b += rect(400, 130, 160, 130, 14, WOOD, width=6) + rect(416, 146, 128, 98, 8, SKY, width=4)
    b += path(heart_path(480, 195, 26), PINK, width=4)
    b += plant(560, 560)
    b += rect(-10, 560, W + 20, 24, 6, WOOD_DARK, width=5)
    b += rect(-10, 660, W + 20, 320, 0, MINT_LIGHT, width=6)
    for i in range(0, W, 64):
        b += rect(i, 660, 32, 320, 0, WHITE, outline=None, extra='opacity="0.55"')
    b += rect(-10, 640, W + 20, 40, 12, WOOD, width=6)
    out.append(Asset("UI/dt_chidangao/bg_06.jpg", _room(b), W, H,
                     "screen 13 (eating) backdrop and the default background of the finished cake: cosy dining "
                     "room, window, heart picture, mint table cloth (table top at y 640)", "Cooking backdrops"))
    return out


def assets():
    return cooking_backgrounds()
