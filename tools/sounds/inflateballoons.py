#!/usr/bin/env python3
"""The inflating balloons' sounds: a pump stroke's puff of air with a rubbery
squeak, the burst, the whistle of an escaping balloon (a loop) and the park
around the fair (a loop of birds and a breeze).

usage: tools/sounds/inflateballoons.py   (writes assets/sounds/inflateballoons/)
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from synth import *  # noqa: E402,F403

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sounds", "inflateballoons")


def chirp(start, end, seconds):
    return envelope(vibrato(sweep(start, end, seconds, "sine"), rate=30, depth=0.5), attack=0.005, release=seconds * 0.5)


def main():
    puff = envelope(noise(0.22, seed=5, smooth=0.75), attack=0.01, release=0.15)
    squeak = envelope(sweep(380, 760, 0.18, "triangle"), attack=0.01, release=0.1)
    write_wav(os.path.join(OUT, "inflate.wav"), normalize(mix(gain(puff, 0.8), gain(chain(silence(0.04), squeak), 0.5)), 0.7))

    bang = envelope(noise(0.25, seed=9, smooth=0.2), attack=0.001, release=0.22)
    thump = envelope(sweep(180, 60, 0.25, "sine"), attack=0.001, release=0.2)
    sparkle = chain(silence(0.2), notes([note("E6"), note("G6"), note("C7"), note("E7")], 0.12, "sine"))
    write_wav(os.path.join(OUT, "explosion.wav"), normalize(mix(bang, thump, gain(sparkle, 0.35)), 0.85))

    # One second of whistle with a whole number of wobbles, so the loop joins smoothly.
    whistle = vibrato(tone(1180, 1.0, "sine"), rate=8, depth=0.5)
    hiss = gain(noise(1.0, seed=2, smooth=0.3), 0.25)
    write_wav(os.path.join(OUT, "desinflate.wav"), normalize(mix(whistle, hiss), 0.6))

    rng = random.Random(4)
    park = gain(noise(6.0, seed=11, smooth=0.97), 0.6)
    for start in (0.4, 1.1, 2.6, 3.3, 4.8, 5.2):
        bird = chain(chirp(2400 + rng.uniform(-300, 300), 3200, 0.09), silence(0.05), chirp(3000, 2300, 0.08))
        park = mix(park, chain(silence(start), gain(bird, 0.5)))
    n = len(park)
    fade = int(0.05 * RATE)
    park = [s * min(1.0, i / fade, (n - i) / fade) for i, s in enumerate(park)]
    write_wav(os.path.join(OUT, "park.wav"), normalize(park[: int(6.0 * RATE)], 0.35))


if __name__ == "__main__":
    main()
