"""The settings of one particle file (an emitter the game's particle system reads), as a dict.

Every effect is a gravity emitter with straight alpha blending and y pointing up; what the
builders leave out is 0. Each effect names only what makes it its own: its direction, speed,
life, sizes and colours.
"""

# Every number a particle file carries that the effects leave at 0 unless they say otherwise.
_ZERO = (
    "angle", "angleVariance", "speed", "speedVariance", "gravityx", "gravityy",
    "radialAcceleration", "radialAccelVariance", "tangentialAcceleration", "tangentialAccelVariance",
    "sourcePositionx", "sourcePositiony", "sourcePositionVariancex", "sourcePositionVariancey",
    "rotationStart", "rotationStartVariance", "rotationEnd", "rotationEndVariance",
    "maxRadius", "maxRadiusVariance", "minRadius", "minRadiusVariance",
    "rotatePerSecond", "rotatePerSecondVariance",
    "startColorVarianceRed", "startColorVarianceGreen", "startColorVarianceBlue", "startColorVarianceAlpha",
    "finishColorVarianceRed", "finishColorVarianceGreen", "finishColorVarianceBlue", "finishColorVarianceAlpha",
)


def emitter(name, texture, position_type=0, **settings):
    """The settings of effect `name` drawn with `texture` (a file beside it in Particles/).

    position_type 0 lets the particles stay where they were born when the emitter moves; 2 moves
    them with it. Any other setting is given by its key in the file, e.g. speed=70.0.
    """
    d = {"configName": name, "textureFileName": texture, "emitterType": 0, "positionType": position_type}
    d.update((key, 0.0) for key in _ZERO)
    d.update(blendFuncSource=770, blendFuncDestination=771, yCoordFlipped=1)
    d.update(settings)
    return d


def colour(d, start, finish):
    """Sets the start and finish colours of `d` from two (red, green, blue, alpha) tuples of 0..1."""
    for k, v in zip(("Red", "Green", "Blue", "Alpha"), start):
        d[f"startColor{k}"] = v
    for k, v in zip(("Red", "Green", "Blue", "Alpha"), finish):
        d[f"finishColor{k}"] = v
