"""The stirring particles: batter spatter when the whisk hits the bowl's sides (right and left)
and the fine spray round the mixer's beaters while it runs; one soft drop texture for all three.

The spatter is a short burst (the screen adds one per hit and it removes itself); the spray
runs until the screen takes it away.
"""

import rig  # noqa: F401  (puts the shared drawing helpers on the path)
from common import Asset, svg, circle, path, WHITE
from particle_plist import emitter, colour

G = "Particles"
TEXTURE = "jiaoban_di.png"


def assets():
    drop = svg(28, 28, circle(14, 14, 12, WHITE, outline=None, extra='opacity="0.55"') +
               circle(14, 14, 8, WHITE, outline=None) + circle(10, 10, 3, WHITE, outline=None))
    return [Asset(f"Particles/{TEXTURE}", drop, 28, 28, "soft white batter drop (tinted by the plists)", G)]


def _base(name):
    d = emitter(name, TEXTURE, angle=90.0, angleVariance=20.0, speed=260.0, speedVariance=60.0, gravityy=-900.0,
                sourcePositionVariancex=10.0, sourcePositionVariancey=4.0,
                startColorVarianceGreen=0.04, startColorVarianceBlue=0.06,
                startParticleSize=18.0, startParticleSizeVariance=6.0,
                finishParticleSize=10.0, finishParticleSizeVariance=4.0)
    colour(d, (1.0, 0.93, 0.66, 1.0), (1.0, 0.9, 0.6, 0.0))
    return d


def plists():
    out = {}
    for side, angle in (("r", 60.0), ("l", 120.0)):
        d = _base(f"effect_shoudongjiaobanwusijian_{side}")
        d.update(maxParticles=60, duration=0.15, particleLifespan=0.55, particleLifespanVariance=0.12, angle=angle)
        out[f"effect_shoudongjiaobanwusijian_{side}.plist"] = d
    d = _base("effect_jiaoban")
    d.update(maxParticles=60, duration=-1.0, particleLifespan=0.35, particleLifespanVariance=0.1,
             angle=90.0, angleVariance=70.0, speed=180.0, speedVariance=50.0, gravityy=-700.0,
             sourcePositionVariancex=24.0, sourcePositionVariancey=4.0,
             startParticleSize=12.0, finishParticleSize=6.0)
    out["effect_jiaoban.plist"] = d
    return out
