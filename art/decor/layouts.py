"""The layouts of the decorating screen (index 10) and the candle screen (index 11).

Both show the cake picture at its own 300 x 220 ("size" given, so a mould's cake and a cream
base are drawn in the same space and the pieces' recorded positions mean the same on every
screen that draws the cake from them), two fifths larger than on the plate screen.
"""

import json

import candles
import pieces

CAKE_SIZE = [pieces.CAKE_W, pieces.CAKE_H]
# The cake's top face in the cake picture's space (y up): where pieces may sit.
SURFACE = [(44, 112, 212, 60), (80, 96, 140, 92)]
CAKE_SCALE = 1.4
# The decorating screen's cake stands with its plate on the turntable of the backdrop.
DECOR_CAKE_Y = 462
# Below the cake's centre, in the cake's own points: the plate's and the shadow's centres.
PLATE_DY = -44
SHADOW_DY = -78


def _image(name, image, pos, **kw):
    w = {"type": "Image", "name": name, "image": image, "position": list(pos)}
    w.update(kw)
    return w


def _buttons():
    return [
        {"type": "Button", "name": "Button_Return", "image": "UI/base/Button_Return.png",
         "pressedImage": "UI/base/Button_Return_p.png", "position": [74, 70], "zOrder": 20},
        {"type": "Button", "name": "Button_Next", "image": "UI/base/Button_Next.png",
         "pressedImage": "UI/base/Button_Next_p.png", "position": [566, 70], "zOrder": 20},
    ]


def _surface_markers():
    return [{"type": "Panel", "name": f"Panel_Surface_{i + 1}", "tag": i + 1, "position": [x, y], "size": [w, h],
             "backgroundColor": [255, 0, 0], "backgroundOpacity": 90,
             "comment": "the cake's top face; hidden by the screen"}
            for i, (x, y, w, h) in enumerate(SURFACE)]


def _items(prefix_folder, prefix, count, tag_base):
    n_items = count
    step = 86
    out = []
    for i in range(n_items):
        x = 312 + (i - (n_items - 1) / 2) * step
        out.append(_image(f"Image_Item_{tag_base + i + 1}", f"{prefix_folder}/icon_{prefix}_0{i + 1}.png", (round(x), 66),
                          tag=tag_base + i + 1, touchEnabled=True))
    return out


def zhuangshi():
    cakes = []
    for m in pieces.MOULDS:
        cakes.append({
            "type": "Node", "name": f"Image_Cake_Shadow_{m}", "position": [320, DECOR_CAKE_Y], "visible": False,
            "scale": CAKE_SCALE,
            "children": [
                _image(f"Image_Shadow_{m}", f"UI/dt_muju/moju_wancheng_{m}_sd.png", (0, SHADOW_DY), zOrder=-1),
                _image("Image_Cake", f"UI/dt_muju/moju_wancheng_{m}.png", (0, 0), size=CAKE_SIZE,
                       children=_surface_markers()),
            ]})
    panels = []
    lists = [("Panel_dangaopei", "UI/dt_dangaopeizhuangshi", "dangao", len(pieces.BASES), 400),
             ("Panel_dangaohua", "UI/dt_zhuangshi", "dangaohua", len(pieces.CREAMS), 500),
             ("Panel_shuiguo", "UI/dt_zhuangshi", "shuiguo", len(pieces.FRUITS), 600),
             ("Panel_zhuangshi", "UI/dt_zhuangshi", "shipin", len(pieces.ORNAMENTS), 700)]
    for k, (name, folder, prefix, count, tag_base) in enumerate(lists):
        panels.append({
            "type": "Panel", "name": name, "position": [8, 112], "size": [pieces.TRAY_W, pieces.TRAY_H],
            "backgroundImage": "UI/dt_zhuangshi/zhuangshi_tuopan.png", "zOrder": 10,
            "children": [_image(f"Image_Badge_{k + 1}", f"UI/dt_zhuangshi/zhuangshi_liebiao_0{k + 1}.png", (312, 156))]
            + _items(folder, prefix, count, tag_base)})
    root = {
        "type": "Panel", "name": "Panel_Root", "size": [640, 960],
        "comment": "decorating screen: the plate, one cake node per mould, four item lists on a tray",
        "children": [_image("bg", "UI/dt_zhuangshi/bg_10.jpg", (320, 480))]
        + [_image("Image_Saucer", "UI/dt_tuopan/tuopan_init.png", (320, DECOR_CAKE_Y + PLATE_DY * CAKE_SCALE), zOrder=1,
                  scale=CAKE_SCALE)]
        + [dict(c, zOrder=2) for c in cakes] + panels + _buttons()}
    return root


CANDLE_CAKE_Y = 430
CANDLE_ROW_Y = 790


def candle():
    y = CANDLE_CAKE_Y
    top_face_y = y + (pieces.CAKE_H / 2 - pieces.TOP_Y) * CAKE_SCALE
    row = [_image(f"Image_Candle_{n}", f"UI/dt_zhuangshi/lazhu_0{n}.png", (88 + 74 * (n - 1), CANDLE_ROW_Y),
                  tag=900 + n, touchEnabled=True)
           for n, *_ in candles.CANDLES]
    root = {
        "type": "Panel", "name": "Panel_Root", "size": [640, 960],
        "comment": "candle screen: a row of candles on a shelf above the decorated cake",
        "children": [
            _image("bg", "UI/dt_lazhu/bg_11.jpg", (320, 480)),
            _image("Image_Shelf", "UI/dt_zhuangshi/lazhu_jiazi.png", (320, CANDLE_ROW_Y - 96), zOrder=1),
            _image("Image_Saucer", "UI/dt_tuopan/tuopan_init.png", (320, y + PLATE_DY * CAKE_SCALE), zOrder=2,
                   scale=CAKE_SCALE),
            _image("Image_Cake_Shadow", "UI/dt_muju/moju_wancheng_1_sd.png", (320, y + SHADOW_DY * CAKE_SCALE), zOrder=2,
                   scale=CAKE_SCALE),
            _image("Image_Cake", "UI/dt_muju/moju_wancheng_1.png", (320, y), size=CAKE_SIZE, zOrder=3, scale=CAKE_SCALE),
            _image("Image_Candle", "UI/dt_zhuangshi/lazhu_01.png", (320, round(top_face_y + 90 - 6)), zOrder=4,
                   visible=False),
            {"type": "Panel", "name": "Panel_Candle", "position": [170, round(top_face_y - 60)], "size": [300, 120],
             "backgroundColor": [0, 200, 0], "backgroundOpacity": 80, "zOrder": 4,
             "comment": "where a candle is dropped; hidden by the screen"},
            {"type": "Panel", "name": "Panel_lazhu", "position": [0, 0], "size": [640, 960], "zOrder": 6,
             "children": row},
        ] + _buttons()}
    return root


def texts():
    dump = lambda d: json.dumps(d, indent=1) + "\n"  # noqa: E731
    return {"UI/UI_ZhuangshiWin.json": dump(zhuangshi()), "UI/UI_SelectCandleWin.json": dump(candle())}
