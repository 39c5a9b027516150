"""Skeleton building for the cooking actors: the shared Skeleton plus touch shapes and events.

The frame's skeleton class (art/drawings/skeletons.py) writes bones, region slots and
keyed animations. The cooking actors also need a bounding-box slot (the touch shape the
game tests touches and drops against) and animation events ("effect" with a particle
file, "sound" with a sound id), which this subclass adds.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "drawings"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "build-assets"))

from skeletons import Skeleton, EASE, EASE_OUT, EASE_IN, BACK_OUT  # noqa: E402,F401
from common import (f, circle, ellipse, path, CHOC, PINK, PINK_LIGHT, WHITE)  # noqa: E402

LINEAR = None  # a key with this curve moves linearly to the next key


class Rig(Skeleton):
    def __init__(self, name, desc, origin_note):
        super().__init__(name, desc, origin_note)
        self.events = {}
        self.bbox_slots = set()
        self.particle_files = set()

    def bbox(self, slot, bone, points):
        """A slot holding one bounding box of the same name, points in the bone's space."""
        self.slots.append({"name": slot, "bone": bone, "attachment": slot})
        flat = []
        for x, y in points:
            flat += [round(x, 2), round(y, 2)]
        self.skin.setdefault(slot, {})[slot] = {"type": "boundingbox", "vertexCount": len(points), "vertices": flat}
        self.bbox_slots.add(slot)

    def event(self, name, **defaults):
        self.events[name] = defaults

    def _bounds(self):
        keep = self.slots
        # the skeleton's size is the item's: hidden pieces and sparkles do not count
        self.slots = [s for s in keep if s["name"] not in self.bbox_slots and s.get("attachment")
                      and not s.get("color", "ffffffff").lower().endswith("00")]
        try:
            return super()._bounds()
        finally:
            self.slots = keep

    @property
    def data(self):
        d = super().data
        if self.events:
            d["events"] = self.events
        return d


def add_events(anim, keys):
    """keys: (time, name, value) with an int or a str value; kept in time order."""
    out = []
    for t, name, value in sorted(keys, key=lambda k: k[0]):
        e = {"time": round(t, 4), "name": name}
        if isinstance(value, str):
            e["string"] = value
        elif value is not None:
            e["int"] = int(value)
        out.append(e)
    anim.d["events"] = out


def face(cx, cy, s=1.0, cheeks=PINK_LIGHT, mouth="smile"):
    """The little friendly face every ingredient wears: two shiny eyes, a smile, pink cheeks."""
    ex = 11 * s
    b = ""
    for sx in (-1, 1):
        b += ellipse(cx + sx * ex, cy, 3.6 * s, 4.6 * s, CHOC, outline=None)
        b += circle(cx + sx * ex + 1.2 * s, cy - 1.6 * s, 1.3 * s, WHITE, outline=None)
        b += ellipse(cx + sx * (ex + 7 * s), cy + 6 * s, 4.5 * s, 2.8 * s, cheeks, outline=None, extra='opacity="0.9"')
    if mouth == "smile":
        b += path(f"M{f(cx - 5 * s)},{f(cy + 5 * s)} Q{f(cx)},{f(cy + 10 * s)} {f(cx + 5 * s)},{f(cy + 5 * s)}",
                  "none", CHOC, 2.4 * s)
    else:  # an open "oh" for a surprised look
        b += ellipse(cx, cy + 7 * s, 3 * s, 3.6 * s, PINK, CHOC, 2 * s)
    return b
