#!/usr/bin/env python3
"""The jelly slicing minigame's sounds: a jelly's wobble (a loop), a blade's
swoosh (a loop) and the plop of a cut. Writes assets/sounds/jellyslicing/.

usage: tools/sounds/jellyslicing.py   (from the repository root)
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from synth import *  # noqa: E402,F403

OUT = "assets/sounds/jellyslicing"


def wobble():
    # "Wub-wub": a soft low tone whose pitch and loudness sway twice a loop.
    n = int(0.8 * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = 180 + 40 * math.sin(2 * math.pi * 2.5 * t)
        phase += f / RATE
        out.append(math.sin(2 * math.pi * phase) * (0.6 + 0.4 * math.sin(2 * math.pi * 2.5 * t)))
    return out


def swoosh():
    # Air rushing past a blade: smoothed noise swelling gently, one second a loop.
    base = noise(1.0, seed=11, smooth=0.6)
    return [s * (0.75 + 0.25 * math.sin(2 * math.pi * 2 * i / RATE)) for i, s in enumerate(base)]


def plop():
    pop = envelope(sweep(900, 260, 0.09, "sine"), attack=0.002, release=0.06)
    wet = envelope(noise(0.12, seed=5, smooth=0.7), attack=0.002, release=0.1)
    return mix(pop, gain(wet, 0.5))


def main():
    write_wav(f"{OUT}/wobble.wav", normalize(wobble(), 0.35))
    write_wav(f"{OUT}/swoosh.wav", normalize(swoosh(), 0.35))
    write_wav(f"{OUT}/plop.wav", normalize(plop(), 0.8))


if __name__ == "__main__":
    main()
