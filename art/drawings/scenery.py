"""How each full-screen backdrop is fitted to screens taller or wider than 640 x 960 without
being stretched (written to Resources/Config/Scenery.json; the game's Windows/Scenery.cpp reads it).

The screens place their objects at the designed position times the screen's two design factors,
so on a tall phone an object designed at row r (from the top) lands at r * 1.44. A backdrop is
cut into bands, top to bottom; each band is drawn at the width's scale only and placed so that
its anchor row lands where the screens' objects at that row do: the counter top under the
objects that stand on it, the middle of the window or the fridge the screen works with. The
first band hangs from the top (anchor 0), the last stands on the bottom (anchor 960). The space
that opens above a band is filled with rows of the picture that hold nothing but wall, cupboard
doors or cloth (`fill`), repeated: the wall grows, the cupboards get taller. Seams and fills
are chosen where no piece of furniture crosses them. A picture laid over a backdrop (a door, a
bowl's rim) is cut by the same bands, so it stays on its furniture.

Each band: (first row, anchor row, fill from, fill to), rows in design points from the top.
"""

BACKDROP_H = 960

SCENERY = {
    # title: the window with the cake, the table (main_table, laid over the bottom 330) under the chef
    "UI/main/bg_main.jpg": [(0, 0, 0, 0), (104, 360, 48, 104), (500, 630, 503, 559), (730, 960, 780, 786)],
    # loading: two shelves, a calm middle for the loading animation
    "UI/loading/loading_bg.jpg": [(0, 0, 0, 0), (390, 515, 390, 420), (636, 960, 642, 672)],
    # the fridge (and its doors, laid over it) grows through its plain middle rows; the desk under the ingredients
    "UI/dt_bingxiang/bingxiang_bg.jpg": [(0, 0, 0, 0), (328, 345, 328, 336), (466, 690, 468, 508),
                                         (820, 960, 867, 907)],
    # pouring: the bowl (its rim and the poured layers are laid over it) on the gingham table
    "UI/dt_daoliao/daoliao_bg.jpg": [(0, 0, 0, 0), (100, 230, 40, 100), (360, 520, 40, 100), (720, 960, 720, 800)],
    # cutting: the fruit shelf, then the counter
    "UI/dt_qieshuiguo/qieshuiguo_bg.png": [(0, 0, 0, 0), (205, 280, 205, 261), (350, 470, 350, 378),
                                           (620, 960, 620, 720)],
    # stirring: the tiles grow between the window and the counter with the tool mats
    "UI/dt_hunhejiaoban/hunhejiaoban_bg.png": [(0, 0, 0, 0), (420, 770, 420, 500), (830, 960, 832, 872)],
    # moulds: the pantry shelf they stand on, then the baking sheet the chosen one goes to
    "UI/dt_muju/muju_bg.png": [(0, 0, 0, 0), (60, 280, 0, 40), (539, 630, 0, 40), (800, 960, 900, 950)],
    # oven: the oven with its glass, glow and open door (laid over it) in one band
    "UI/dt_kaoxiang/kaoxiang_bg.png": [(0, 0, 0, 0), (130, 394, 0, 120), (800, 960, 900, 950)],
    # plates: the dresser the plates stand in, the window, then the table the plate goes on
    "UI/dt_tuopan/tuopan_bg.png": [(0, 0, 0, 0), (30, 240, 0, 30), (291, 400, 0, 44), (512, 650, 0, 44),
                                   (800, 960, 900, 950)],
    # decorating: window and shelves, then the turntable on the counter
    "UI/dt_zhuangshi/bg_10.jpg": [(0, 0, 0, 0), (60, 330, 0, 50), (455, 620, 0, 50), (740, 960, 760, 820)],
    # candles: bunting, window, then the counter the cake stands on
    "UI/dt_lazhu/bg_11.jpg": [(0, 0, 0, 0), (156, 300, 0, 40), (470, 620, 440, 470), (780, 960, 790, 850)],
    # eating and the finished cake: window and picture, then the table top and its cloth
    "UI/dt_chidangao/bg_06.jpg": [(0, 0, 0, 0), (70, 200, 0, 62), (340, 640, 340, 410), (700, 960, 700, 760)],
}

# The pictures each screen lays over its backdrop and cuts by the same bands (the screens'
# fitLikeBackground), by layout and image name: their repeated rows must be plain too.
OVERLAYS = {
    "UI/main/bg_main.jpg": [("UI/UI_MainWin.json", "Image_zhuozi")],
    "UI/dt_bingxiang/bingxiang_bg.jpg": [("UI/UI_DeskWin.json", "Image_Gate_Close"),
                                         ("UI/UI_DeskWin.json", "Image_Gate_Open")],
    "UI/dt_daoliao/daoliao_bg.jpg": [("UI/UI_SelectMaterial.json", n) for n in (
        "Image_Bowl_Front", "Image_Drop_Flour", "Image_Drop_Suger", "Image_Drop_Milk", "Image_Drop_Water",
        "Image_Drop_Egg")],
    "UI/dt_kaoxiang/kaoxiang_bg.png": [("UI/UI_KaoxiangWin.json", n) for n in (
        "Image_Glass_Close", "Image_Glass_Open", "Image_shaohong")],
}


def problems(sizes):
    """What is wrong with the bands, given {picture path: (width, height)} of the built pictures."""
    out = []
    for path, bands in SCENERY.items():
        if path not in sizes:
            out.append(f"{path}: no such picture is built")
            continue
        h = sizes[path][1]
        if bands[0][:2] != (0, 0) or bands[-1][1] != h:
            out.append(f"{path}: the first band must hang from row 0 and the last stand on row {h}")
        for (a, b) in zip(bands, bands[1:]):
            if b[0] <= a[0] or b[1] < a[1]:
                out.append(f"{path}: bands must go down, their anchors too ({a} then {b})")
        for band in bands:
            frm, anchor, f0, f1 = band
            if not 0 <= frm < h or not 0 <= f0 <= f1 <= h:
                out.append(f"{path}: band {band} lies outside the picture")
    return out


def json_text():
    """One backdrop a line: {"path": [[from, anchor, fill from, fill to], ...], ...}."""
    import json
    rows = [f" {json.dumps(p)}: {json.dumps([list(b) for b in bands])}" for p, bands in sorted(SCENERY.items())]
    return "{\n" + ",\n".join(rows) + "\n}\n"
