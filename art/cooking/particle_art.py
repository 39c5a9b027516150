"""The pouring particles: flour dust, sugar grains, milk and water streams, and their textures.

Each effect is emitted at an ingredient's "effect" bone while its pour animation runs
and falls with gravity into the bowl about 100 points below. Emission stops before
the pour ends so the stream has drained when the ingredient slides away.
"""

import rig  # noqa: F401  (puts the shared drawing helpers on the path)
from common import Asset, svg, circle, path, star, WHITE
from particle_plist import emitter, colour

G = "Particles"


def assets():
    dust = svg(32, 32, circle(16, 16, 14, WHITE, outline=None, extra='opacity="0.35"') +
               circle(16, 16, 10, WHITE, outline=None, extra='opacity="0.6"') +
               circle(16, 16, 6, WHITE, outline=None))
    grain = svg(16, 16, path("M8,1 L10,6 L15,8 L10,10 L8,15 L6,10 L1,8 L6,6Z", WHITE, outline=None) +
                circle(8, 8, 3, WHITE, outline=None))
    drop = svg(24, 32, path("M12,2 C16,10 22,16 22,21 C22,27 17,31 12,31 C7,31 2,27 2,21 C2,16 8,10 12,2Z",
                            WHITE, outline=None) +
               path("M8,19 Q8,14 11,12", "none", "#FFFFFF", 2, extra='opacity="0.6"'))
    return [Asset("Particles/fen_chen.png", dust, 32, 32, "soft white puff (flour dust, tinted by the plist)", G),
            Asset("Particles/tang_li.png", grain, 16, 16, "tiny white four-point grain (sugar)", G),
            Asset("Particles/shui_di.png", drop, 24, 32, "white drop (milk and water, tinted by the plist)", G)]


def _base(name, texture):
    return emitter(name, texture, angle=270.0, angleVariance=8.0, speed=70.0, speedVariance=20.0, gravityy=-700.0,
                   sourcePositionVariancex=4.0, sourcePositionVariancey=2.0)


def plists():
    out = {}

    d = _base("effect_mianfen", "fen_chen.png")
    d.update(maxParticles=90, duration=1.9, particleLifespan=0.6, particleLifespanVariance=0.15,
             speed=50.0, angleVariance=14.0, gravityy=-420.0, sourcePositionVariancex=8.0,
             tangentialAccelVariance=60.0, startParticleSize=20.0, startParticleSizeVariance=6.0,
             finishParticleSize=36.0, finishParticleSizeVariance=8.0, rotationEndVariance=90.0)
    colour(d, (1.0, 0.99, 0.95, 0.95), (1.0, 0.97, 0.9, 0.0))
    d["startColorVarianceBlue"] = 0.04
    out["effect_mianfen.plist"] = d

    d = _base("effect_tang", "tang_li.png")
    d.update(maxParticles=110, duration=1.8, particleLifespan=0.48, particleLifespanVariance=0.08,
             speed=60.0, angleVariance=10.0, sourcePositionVariancex=6.0,
             startParticleSize=9.0, startParticleSizeVariance=3.0, finishParticleSize=7.0,
             finishParticleSizeVariance=2.0, rotationEnd=180.0, rotationEndVariance=180.0)
    colour(d, (1.0, 1.0, 1.0, 1.0), (0.95, 0.97, 1.0, 0.5))
    d["startColorVarianceRed"] = 0.0
    d["startColorVarianceBlue"] = 0.05
    out["effect_tang.plist"] = d

    d = _base("effect_niunai", "shui_di.png")
    d.update(maxParticles=100, duration=1.9, particleLifespan=0.42, particleLifespanVariance=0.05,
             speed=90.0, angleVariance=5.0, sourcePositionVariancex=3.0,
             startParticleSize=18.0, startParticleSizeVariance=4.0, finishParticleSize=14.0,
             finishParticleSizeVariance=3.0)
    colour(d, (1.0, 0.99, 0.96, 1.0), (1.0, 0.98, 0.93, 0.75))
    out["effect_niunai.plist"] = d

    d = _base("effect_shui", "shui_di.png")
    d.update(maxParticles=100, duration=1.8, particleLifespan=0.42, particleLifespanVariance=0.05,
             speed=90.0, angleVariance=5.0, sourcePositionVariancex=3.0,
             startParticleSize=16.0, startParticleSizeVariance=4.0, finishParticleSize=12.0,
             finishParticleSizeVariance=3.0)
    colour(d, (0.55, 0.82, 0.98, 0.95), (0.7, 0.9, 1.0, 0.6))
    d["startColorVarianceGreen"] = 0.05
    out["effect_shui.plist"] = d
    return out
