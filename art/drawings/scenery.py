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
    "UI/main/bg_main.jpg": [(0, 0, 0, 0), (104, 360, 104, 120), (536, 630, 536, 544), (770, 960, 770, 786)],
    # loading: two shelves, a calm middle for the loading animation
    "UI/loading/loading_bg.jpg": [(0, 0, 0, 0), (390, 515, 390, 420), (636, 960, 636, 656)],
    # the fridge (and its doors, laid over it) grows through its plain middle rows; the desk under the ingredients
    "UI/dt_bingxiang/bingxiang_bg.jpg": [(0, 0, 0, 0), (328, 345, 328, 336), (505, 690, 482, 498),
                                         (820, 960, 867, 907)],
    # pouring: the bowl (its rim and the poured layers are laid over it) on the gingham table
    "UI/dt_daoliao/daoliao_bg.jpg": [(0, 0, 0, 0), (100, 230, 94, 110), (347, 520, 80, 96), (720, 960, 720, 784)],
    # cutting: the fruit shelf, then the counter
    "UI/dt_qieshuiguo/qieshuiguo_bg.png": [(0, 0, 0, 0), (205, 280, 205, 221), (363, 470, 363, 371),
                                           (620, 960, 620, 720)],
    # stirring: the tiles grow between the window and the counter with the tool mats
    "UI/dt_hunhejiaoban/hunhejiaoban_bg.png": [(0, 0, 0, 0), (420, 770, 420, 500), (835, 960, 836, 852)],
    # moulds: the pantry shelf they stand on, then the baking sheet the chosen one goes to
    "UI/dt_muju/muju_bg.png": [(0, 0, 0, 0), (60, 280, 0, 40), (539, 630, 0, 40), (845, 960, 846, 858)],
    # oven: the oven with its glass, glow and open door (laid over it) in one band
    "UI/dt_kaoxiang/kaoxiang_bg.png": [(0, 0, 0, 0), (109, 394, 93, 109), (845, 960, 846, 858)],
    # plates: the dresser the plates stand in, the window, then the table the plate goes on
    "UI/dt_tuopan/tuopan_bg.png": [(0, 0, 0, 0), (30, 240, 30, 46), (291, 400, 30, 46), (517, 650, 30, 46),
                                   (845, 960, 846, 858)],
    # decorating: window and shelves, then the turntable on the counter
    "UI/dt_zhuangshi/bg_10.jpg": [(0, 0, 0, 0), (60, 330, 53, 69), (464, 620, 53, 69), (740, 960, 721, 745)],
    # candles: bunting, window, then the counter the cake stands on
    "UI/dt_lazhu/bg_11.jpg": [(0, 0, 0, 0), (152, 300, 152, 157), (467, 620, 443, 467), (780, 960, 761, 785)],
    # eating and the finished cake: window and picture, then the table top and its cloth
    "UI/dt_chidangao/bg_06.jpg": [(0, 0, 0, 0), (70, 200, 64, 80), (340, 640, 320, 344), (700, 960, 688, 712)],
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

# Seams that lie on the edge between two things rather than inside plain wall: the repeated wall
# goes in between them (row from-1 is the last row of the one, row `from` the first of the other).
EDGE_SEAMS = {
    ("UI/dt_muju/muju_bg.png", 539),  # the window sill and the plant's pot end, the tiles begin
    ("UI/dt_tuopan/tuopan_bg.png", 291),  # the window's pelmet begins under the dotted wall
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
