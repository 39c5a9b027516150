"""Particle textures; the plists themselves are hand-written in art/particles/."""

from common import Asset, svg, star, circle, WHITE

PLIST_FILES = ["effect_xiayibu.plist", "effect_baokai01.plist"]

PLIST_NOTES = {
    "effect_xiayibu.plist": "small golden stars twinkling round the next button; endless, 40 particles "
                            "(texture xiayibu_star.png)",
    "effect_baokai01.plist": "fireworks burst in pink, mint, yellow and blue; one shot, emits for 0.35 s, "
                             "gone after about 1.1 s, up to 150 particles (texture baokai_spark.png)",
}


def assets():
    g = "Particles"
    # white-ish shapes so the plist colours tint them
    star_svg = svg(32, 32, star(16, 17, 14, "#FFFFFF", outline="#FFE9A0", width=2, inner=0.45))
    spark = svg(32, 32, circle(16, 16, 13, WHITE, outline=None, extra='opacity="0.35"') +
                circle(16, 16, 8, WHITE, outline=None))
    return [Asset("Particles/xiayibu_star.png", star_svg, 32, 32, "white five-point star (tinted gold by the plist)", g),
            Asset("Particles/baokai_spark.png", spark, 32, 32, "soft white round spark (tinted by the plist)", g)]
