#!/usr/bin/env python3
"""Brindlebake's sound synthesiser: text recipes in, mono 16-bit WAV out.

    soundsynth.py RECIPE_DIR OUT_DIR [NAME ...]

Each RECIPE_DIR/<name>.txt becomes OUT_DIR/<name>.wav (only the named ones
when names are given). The recipe format is described in art/sound/README.md.
Everything is seeded from the recipe name, so a rebuild gives the same bytes.
Python 3 standard library only.
"""
import math
import os
import random
import re
import sys
import wave

RATE = 22050
TWO_PI = 2.0 * math.pi
NOTE_STEPS = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}

# Parameters a voice or instrument layer understands, with their defaults.
# Curves ("600>1800>900") are allowed for freq, cutoff and index.
DEFAULTS = {
    "at": 0.0, "dur": 0.2, "freq": "440", "amp": 0.5,
    "attack": 0.003, "decay": 0.0, "release": 0.01,
    "filter": "", "cutoff": "2000", "q": 0.707,
    "vibrato": "", "tremolo": "", "duty": 0.5,
    "ratio": 2.0, "index": "0", "density": 200.0,
    "sweeptime": 0.0, "repeat": 1, "every": 0.1,
    "jitter": 0.0, "pitchjitter": 0.0, "ampjitter": 0.0,
    "mult": 1.0, "gate": 0.9, "bus": "",
}
WAVES = ("sine", "triangle", "square", "saw", "noise", "dust", "pluck", "fm")


class RecipeError(Exception):
    pass


def note_frequency(name):
    """'A4' -> 440.0, 'F#3', 'Bb5'."""
    letter = name[0].upper()
    if letter not in NOTE_STEPS:
        raise RecipeError("bad note %r" % name)
    rest = name[1:]
    step = NOTE_STEPS[letter]
    while rest and rest[0] in "#b":
        step += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    try:
        octave = int(rest)
    except ValueError:
        raise RecipeError("bad note %r" % name)
    return 440.0 * 2.0 ** ((step + 12 * (octave - 4)) / 12.0)


def parse_curve(text):
    try:
        return [float(v) for v in str(text).split(">")]
    except ValueError:
        raise RecipeError("bad curve %r" % text)


def curve_at(points, u, exponential):
    """Value of an evenly spaced curve at u in 0..1."""
    if len(points) == 1:
        return points[0]
    pos = min(max(u, 0.0), 1.0) * (len(points) - 1)
    i = min(int(pos), len(points) - 2)
    f = pos - i
    a, b = points[i], points[i + 1]
    if exponential and a > 0 and b > 0:
        return a * (b / a) ** f
    return a + (b - a) * f


def parse_pair(text):
    if not text:
        return None
    rate, depth = text.split(":")
    return float(rate), float(depth)


def parse_params(words, where):
    params = {}
    for word in words:
        if "=" not in word:
            raise RecipeError("%s: expected key=value, got %r" % (where, word))
        key, value = word.split("=", 1)
        if key not in DEFAULTS:
            raise RecipeError("%s: unknown parameter %r" % (where, key))
        default = DEFAULTS[key]
        try:
            if isinstance(default, str):
                params[key] = value
            elif isinstance(default, int):
                params[key] = int(value)
            else:
                params[key] = float(value)
        except ValueError:
            raise RecipeError("%s: bad value for %s: %r" % (where, key, value))
    return params


def poly_blep(t, dt):
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


class Filter:
    """Two-pole state-variable filter (trapezoidal form: stable at any cutoff)."""

    def __init__(self, kind, q):
        self.kind = kind
        self.k = 1.0 / max(q, 0.05)
        self.ic1 = 0.0
        self.ic2 = 0.0

    def run(self, x, cutoff):
        g = math.tan(math.pi * min(max(cutoff, 10.0), RATE * 0.45) / RATE)
        a1 = 1.0 / (1.0 + g * (g + self.k))
        a2 = g * a1
        a3 = g * a2
        v3 = x - self.ic2
        v1 = a1 * self.ic1 + a2 * v3
        v2 = self.ic2 + a2 * self.ic1 + a3 * v3
        self.ic1 = 2.0 * v1 - self.ic1
        self.ic2 = 2.0 * v2 - self.ic2
        if self.kind == "lp":
            return v2
        if self.kind == "bp":
            return v1
        return x - self.k * v1 - v2


def render(wave_kind, p, rng):
    """One sounding of a voice: a list of samples starting at its onset."""
    dur = p["dur"]
    release = max(p["release"], 0.001)
    count = int((dur + release) * RATE)
    freqs = parse_curve(p["freq"])
    cutoffs = parse_curve(p["cutoff"])
    indices = parse_curve(p["index"])
    sweep = p["sweeptime"] if p["sweeptime"] > 0 else dur
    vibrato = parse_pair(p["vibrato"])
    tremolo = parse_pair(p["tremolo"])
    filt = Filter(p["filter"], p["q"]) if p["filter"] in ("lp", "bp", "hp") else None
    if p["filter"] and not filt:
        raise RecipeError("unknown filter %r" % p["filter"])
    attack = max(p["attack"], 0.0005)
    decay = p["decay"]
    duty = p["duty"]
    ratio = p["ratio"]
    density = p["density"] / RATE
    amp = p["amp"]
    out = [0.0] * count
    phase = 0.0
    mod_phase = 0.0
    pluck_buffer = None
    if wave_kind == "pluck":
        period = max(2, int(RATE / freqs[0]))
        pluck_buffer = [rng.uniform(-1.0, 1.0) for _ in range(period)]
        pluck_pos = 0
    for i in range(count):
        t = i / RATE
        u = t / sweep
        f = curve_at(freqs, u, True)
        if vibrato:
            f *= 1.0 + vibrato[1] * math.sin(TWO_PI * vibrato[0] * t)
        dt = f / RATE
        if wave_kind == "sine":
            s = math.sin(TWO_PI * phase)
        elif wave_kind == "triangle":
            s = 4.0 * abs(phase - 0.5) - 1.0
        elif wave_kind == "square":
            s = (1.0 if phase < duty else -1.0) + poly_blep(phase, dt) - poly_blep((phase + 1.0 - duty) % 1.0, dt)
        elif wave_kind == "saw":
            s = 2.0 * phase - 1.0 - poly_blep(phase, dt)
        elif wave_kind == "noise":
            s = rng.uniform(-1.0, 1.0)
        elif wave_kind == "dust":
            s = rng.uniform(-1.0, 1.0) if rng.random() < density else 0.0
        elif wave_kind == "pluck":
            nxt = (pluck_pos + 1) % len(pluck_buffer)
            s = pluck_buffer[pluck_pos]
            pluck_buffer[pluck_pos] = 0.5 * (s + pluck_buffer[nxt]) * 0.996
            pluck_pos = nxt
        else:  # fm
            index = curve_at(indices, u, False)
            s = math.sin(TWO_PI * phase + index * math.sin(TWO_PI * mod_phase))
            mod_phase = (mod_phase + dt * ratio) % 1.0
        phase = (phase + dt) % 1.0
        if filt:
            s = filt.run(s, curve_at(cutoffs, u, True))
        env = min(1.0, t / attack)
        if decay:
            env *= math.exp(-decay * t)
        if t > dur:
            env *= max(0.0, 1.0 - (t - dur) / release)
        if tremolo:
            env *= 1.0 - tremolo[1] * (0.5 + 0.5 * math.sin(TWO_PI * tremolo[0] * t))
        out[i] = s * env * amp
    return out


class Recipe:
    def __init__(self, name, text):
        self.name = name
        self.tempo = 120.0
        self.bars = 0
        self.beats_per_bar = 4
        self.loop_seconds = 0.0
        self.peak = 0.8
        self.instruments = {}
        self.tracks = {}      # instrument -> list of (beat, beats, [freq or None])
        self.track_beats = {}
        self.voices = []      # (wave, params)
        self.echoes = {}      # bus -> (delay, feedback, mix)
        for number, raw in enumerate(text.splitlines(), 1):
            line = re.sub(r"(^|\s)#.*", "", raw).strip()  # "#" also spells sharps, as in F#4
            if line:
                self.parse_line(line.split(), "%s.txt:%d" % (name, number))

    def parse_line(self, words, where):
        cmd, args = words[0], words[1:]
        try:
            if cmd == "tempo":
                self.tempo = float(args[0])
            elif cmd == "bars":
                self.bars = int(args[0])
                if len(args) > 1:
                    self.beats_per_bar = int(args[1])
            elif cmd == "loop":
                self.loop_seconds = float(args[0])
            elif cmd == "peak":
                self.peak = float(args[0])
            elif cmd == "echo":
                values = parse_params_plain(args[1:])
                self.echoes[args[0]] = (values["delay"], values["feedback"], values.get("mix", 1.0))
            elif cmd == "instrument":
                self.check_wave(args[1], where)
                layer = (args[1], parse_params(args[2:], where))
                self.instruments.setdefault(args[0], []).append(layer)
            elif cmd == "voice":
                self.check_wave(args[0], where)
                self.voices.append((args[0], parse_params(args[1:], where)))
            elif cmd == "track":
                self.parse_track(args, where)
            else:
                raise RecipeError("%s: unknown command %r" % (where, cmd))
        except (IndexError, KeyError, ValueError) as e:
            raise RecipeError("%s: malformed %s line (%s)" % (where, cmd, e))

    @staticmethod
    def check_wave(kind, where):
        if kind not in WAVES:
            raise RecipeError("%s: unknown wave %r" % (where, kind))

    def parse_track(self, args, where):
        instrument = args[0]
        if instrument not in self.instruments:
            raise RecipeError("%s: track for undefined instrument %r" % (where, instrument))
        tokens = args[1:]
        times = 1
        if tokens and tokens[0].startswith("*"):
            times = int(tokens[0][1:])
            tokens = tokens[1:]
        events = self.tracks.setdefault(instrument, [])
        beat = self.track_beats.get(instrument, 0.0)
        length = 1.0
        for _ in range(times):
            for token in tokens:
                pitch, _, beats = token.partition(":")
                if beats:
                    length = float(beats)
                if pitch != "r":
                    freqs = [None] if pitch == "x" else [note_frequency(n) for n in pitch.split("+")]
                    events.append((beat, length, freqs))
                beat += length
        self.track_beats[instrument] = beat

    def synthesize(self):
        rng = random.Random(self.name)
        beat_seconds = 60.0 / self.tempo
        length = self.loop_seconds
        if self.bars:
            length = self.bars * self.beats_per_bar * beat_seconds
            for instrument, beats in self.track_beats.items():
                if abs(beats - self.bars * self.beats_per_bar) > 1e-6:
                    raise RecipeError("%s: track %s has %g beats, the loop has %d"
                                      % (self.name, instrument, beats, self.bars * self.beats_per_bar))
        looping = length > 0
        sounds = []  # (start seconds, samples, bus)
        cache = {}
        for instrument, events in self.tracks.items():
            for beat, beats, freqs in events:
                for freq in freqs:
                    for wave_kind, layer in self.instruments[instrument]:
                        p = dict(DEFAULTS, **layer)
                        p["dur"] = beats * beat_seconds * p["gate"]
                        if freq is not None:
                            p["freq"] = str(freq * p["mult"])
                        key = (instrument, id(layer), p["dur"], p["freq"])
                        if key not in cache:
                            cache[key] = render(wave_kind, p, rng)
                        sounds.append((beat * beat_seconds + p["at"], cache[key], p["bus"] or instrument))
        for wave_kind, params in self.voices:
            p = dict(DEFAULTS, **params)
            for n in range(p["repeat"]):
                q = dict(p)
                start = p["at"] + n * p["every"]
                if n and p["jitter"]:
                    start += rng.uniform(-1.0, 1.0) * p["jitter"] * p["every"]
                if p["pitchjitter"]:
                    scale = 1.0 + rng.uniform(-1.0, 1.0) * p["pitchjitter"]
                    q["freq"] = ">".join(str(v * scale) for v in parse_curve(p["freq"]))
                if p["ampjitter"]:
                    q["amp"] = p["amp"] * (1.0 - rng.random() * p["ampjitter"])
                sounds.append((max(start, 0.0), render(wave_kind, q, rng), p["bus"]))
        if not sounds:
            raise RecipeError("%s: makes no sound" % self.name)
        if not looping:
            length = max(start + len(samples) / RATE for start, samples, _ in sounds)
        total = int(round(length * RATE))
        buses = {}
        for start, samples, bus in sounds:
            buffer = buses.setdefault(bus, [0.0] * total)
            offset = int(round(start * RATE))
            for i, s in enumerate(samples):
                j = offset + i
                if j >= total:
                    if not looping:
                        break
                    j %= total  # a loop's tails wrap round to its start
                buffer[j] += s
        mix = [0.0] * total
        for bus, buffer in buses.items():
            if bus in self.echoes:
                buffer = apply_echo(buffer, *self.echoes[bus], looping=looping)
            for i, s in enumerate(buffer):
                mix[i] += s
        return finish(mix, self.peak, looping)


def parse_params_plain(words):
    return {k: float(v) for k, v in (w.split("=", 1) for w in words)}


def apply_echo(buffer, delay, feedback, mix, looping):
    """Feedback delay. On a loop the repeats wrap round, so it goes round the
    buffer until the earliest of them has died away."""
    d = max(1, int(delay * RATE))
    n = len(buffer)
    passes = 1
    if looping and 0 < feedback < 1:
        repeats = math.log(0.001) / math.log(feedback)
        passes += int(repeats * d / n) + 1
    wet = [0.0] * n
    for _ in range(passes):
        for i in range(n):
            j = i - d
            if j >= 0 or looping:
                wet[i] = feedback * (buffer[j % n] + wet[j % n])
    return [x + mix * w for x, w in zip(buffer, wet)]


def finish(mix, peak, looping):
    # A loop loses any DC offset (saws and resonant lowpassed noise leave some);
    # a one-shot gets a short fade at the end so it never stops on a click.
    if looping:
        mean = sum(mix) / len(mix)
        mix = [s - mean for s in mix]
    else:
        fade = min(len(mix), int(0.004 * RATE))
        for i in range(fade):
            mix[len(mix) - 1 - i] *= i / fade
    top = max(abs(s) for s in mix)
    if top <= 0:
        raise RecipeError("silent result")
    scale = peak / top
    return [s * scale for s in mix]


def write_wav(path, samples):
    frames = bytearray()
    for s in samples:
        v = int(round(max(-1.0, min(1.0, s)) * 32767))
        frames += v.to_bytes(2, "little", signed=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    recipe_dir, out_dir, wanted = argv[1], argv[2], set(argv[3:])
    os.makedirs(out_dir, exist_ok=True)
    names = sorted(f[:-4] for f in os.listdir(recipe_dir) if f.endswith(".txt"))
    failed = 0
    for name in names:
        if wanted and name not in wanted:
            continue
        path = os.path.join(recipe_dir, name + ".txt")
        try:
            with open(path, encoding="utf-8") as f:
                samples = Recipe(name, f.read()).synthesize()
            write_wav(os.path.join(out_dir, name + ".wav"), samples)
            print("%-36s %6.2f s" % (name, len(samples) / RATE))
        except (OSError, RecipeError) as e:
            print("soundsynth: %s: %s" % (path, e), file=sys.stderr)
            failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
