#!/usr/bin/env python3
"""The jelly stretch minigame's sounds: the grab and giggle, the splat, the
stretch scream (a loop) and the snore (a loop). Writes assets/sounds/jellystretch/.

usage: tools/sounds/jellystretch.py   (from the repository root)
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from synth import *  # noqa: E402,F403

OUT = "assets/sounds/jellystretch"


def wobble_boing():
    # A jelly wobble: a falling tone that wavers in pitch.
    n = int(0.35 * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = 520 * (0.55 ** (t / 0.35)) * (1 + 0.12 * math.sin(2 * math.pi * 18 * t))
        phase += f / RATE
        out.append(math.sin(2 * math.pi * phase))
    return envelope(out, attack=0.005, release=0.2)


def giggle():
    # "Hee-hee-hee": short bright chirps stepping down.
    parts = []
    for f in (1180, 1040, 920, 1000):
        parts.append(envelope(sweep(f * 1.15, f, 0.07, "triangle"), attack=0.004, release=0.05))
        parts.append(silence(0.04))
    return chain(*parts)


def splat():
    wet = envelope(noise(0.18, seed=7, smooth=0.75), attack=0.002, release=0.14)
    thud = envelope(sweep(260, 90, 0.16, "sine"), attack=0.002, release=0.12)
    return mix(gain(wet, 0.8), thud)


def scream():
    # An "aaah" that loops: a buzzy voice with vibrato, whole cycles of its wobble.
    seconds = 1.0
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = 660 * (1 + 0.035 * math.sin(2 * math.pi * 6 * t))
        phase += f / RATE
        s = 0.6 * math.sin(2 * math.pi * phase) + 0.25 * math.sin(4 * math.pi * phase) + 0.15 * (2 * (phase % 1) - 1)
        out.append(s)
    return out


def snore():
    # Breathing in with a soft rumble, then out with a whistle, then quiet.
    inhale = envelope(vibrato(noise(1.1, seed=3, smooth=0.93), rate=28, depth=0.8), attack=0.4, release=0.4)
    exhale = envelope(mix(gain(noise(0.8, seed=4, smooth=0.85), 0.5), gain(sweep(900, 700, 0.8, "sine"), 0.25)),
                      attack=0.2, release=0.5)
    return chain(inhale, silence(0.3), exhale, silence(0.8))


def main():
    write_wav(f"{OUT}/jello.wav", normalize(chain(wobble_boing(), giggle()), 0.8))
    write_wav(f"{OUT}/sticky.wav", normalize(splat(), 0.8))
    write_wav(f"{OUT}/scream.wav", normalize(scream(), 0.7))
    write_wav(f"{OUT}/snore.wav", normalize(snore(), 0.6))


if __name__ == "__main__":
    main()
