"""Small sound synthesiser for the game's placeholder sounds (stdlib only).

A sound is a list of float samples in -1..1 at RATE samples a second. Build
them from the pieces below, mix and chain them, and write them with
`write_wav`. Each minigame's sounds are made by its own script in
tools/sounds/<minigame>.py, which imports this module; the results are
committed, so the game and its tests never run these scripts.

    from synth import *
    pop = envelope(sweep(900, 300, 0.12, "sine"), attack=0.005, release=0.08)
    write_wav("assets/sounds/balloons/pop.wav", normalize(pop, 0.8))
"""
import math
import os
import random
import struct
import wave

RATE = 22050


def _count(seconds):
    return max(1, int(seconds * RATE))


def _wave(kind, phase):
    """One sample of a periodic wave at phase (in cycles)."""
    p = phase % 1.0
    if kind == "sine":
        return math.sin(2 * math.pi * p)
    if kind == "square":
        return 1.0 if p < 0.5 else -1.0
    if kind == "triangle":
        return 4 * p - 1 if p < 0.5 else 3 - 4 * p
    if kind == "saw":
        return 2 * p - 1
    raise ValueError("unknown wave " + kind)


def tone(freq, seconds, kind="sine"):
    """A steady tone of `freq` Hz."""
    return [_wave(kind, freq * i / RATE) for i in range(_count(seconds))]


def sweep(start, end, seconds, kind="sine"):
    """A tone gliding from `start` to `end` Hz (exponentially)."""
    n = _count(seconds)
    out, phase = [], 0.0
    for i in range(n):
        f = start * (end / start) ** (i / max(1, n - 1))
        phase += f / RATE
        out.append(_wave(kind, phase))
    return out


def noise(seconds, seed=1, smooth=0.0):
    """White noise; `smooth` in 0..1 low-passes it (0.9 is a soft rumble)."""
    rng = random.Random(seed)
    out, last = [], 0.0
    for _ in range(_count(seconds)):
        last = last * smooth + rng.uniform(-1, 1) * (1 - smooth)
        out.append(last)
    return out


def silence(seconds):
    return [0.0] * _count(seconds)


def envelope(samples, attack=0.01, release=0.1, hold=None):
    """Linear attack, then hold, then linear release to 0 over the last `release` seconds."""
    n = len(samples)
    a, r = _count(attack), _count(release)
    out = []
    for i, s in enumerate(samples):
        g = 1.0
        if i < a:
            g = i / a
        if i > n - r:
            g = min(g, (n - i) / r)
        out.append(s * g)
    return out


def vibrato(samples, rate=6.0, depth=0.3):
    """Amplitude wobble (tremolo) of `depth` at `rate` Hz."""
    return [s * (1 - depth / 2 + depth / 2 * math.sin(2 * math.pi * rate * i / RATE)) for i, s in enumerate(samples)]


def mix(*sounds):
    """Sum of sounds, as long as the longest."""
    n = max(len(s) for s in sounds)
    return [sum(s[i] for s in sounds if i < len(s)) for i in range(n)]


def chain(*sounds):
    """One sound after the other."""
    out = []
    for s in sounds:
        out.extend(s)
    return out


def gain(samples, g):
    return [s * g for s in samples]


def normalize(samples, peak=0.8):
    top = max((abs(s) for s in samples), default=0) or 1.0
    return [s * peak / top for s in samples]


def notes(freqs, each, kind="triangle", gap=0.0):
    """A little melody: each frequency for `each` seconds with a soft envelope."""
    parts = []
    for f in freqs:
        parts.append(envelope(tone(f, each, kind), attack=0.005, release=each * 0.6))
        if gap:
            parts.append(silence(gap))
    return chain(*parts)


def note(name):
    """Frequency of a note name such as "C5" or "F#4"."""
    names = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1, "A": 0, "A#": 1, "B": 2}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((names[pitch] + 12 * (octave - 4)) / 12)


def write_wav(path, samples):
    """16-bit mono WAV at RATE; the same samples always give the same bytes."""
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))
