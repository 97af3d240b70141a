#!/usr/bin/env python3
"""The fireworks' sounds: the fizz of a rocket (it loops), the bang of a burst
with its crackle, and the crowd's applause.

usage: tools/sounds/fireworks.py   (writes assets/sounds/fireworks/*.wav)
"""
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from synth import *  # noqa: E402,F403

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sounds", "fireworks")


def main():
    # A hiss that loops: the same noise at both ends, so no click at the seam.
    hiss = noise(1.0, seed=11, smooth=0.15)
    fade = int(0.05 * RATE)
    for i in range(fade):
        a = i / fade
        hiss[i] = hiss[i] * a + hiss[-fade + i] * (1 - a)
    hiss = hiss[: len(hiss) - fade]
    hiss = vibrato(hiss, rate=7, depth=0.4)
    write_wav(os.path.join(OUT, "fizz.wav"), normalize(hiss, 0.3))

    boom = envelope(mix(noise(0.9, seed=3, smooth=0.93), gain(sweep(120, 40, 0.9, "sine"), 0.9)), attack=0.003,
                    release=0.75)
    rng = random.Random(5)
    crackle = silence(1.1)
    for _ in range(40):
        at = int(rng.uniform(0.15, 1.0) * RATE)
        pop = envelope(noise(0.012, seed=rng.randint(0, 999)), attack=0.001, release=0.01)
        for i, s in enumerate(pop):
            if at + i < len(crackle):
                crackle[at + i] += s * rng.uniform(0.2, 0.5)
    write_wav(os.path.join(OUT, "bang.wav"), normalize(mix(boom, crackle), 0.85))

    claps = silence(2.4)
    for _ in range(90):
        at = int(rng.uniform(0.0, 2.1) * RATE)
        clap = envelope(noise(0.03, seed=rng.randint(0, 999), smooth=0.2), attack=0.001, release=0.025)
        g = rng.uniform(0.3, 0.8) * (1 - at / len(claps) * 0.6)
        for i, s in enumerate(clap):
            if at + i < len(claps):
                claps[at + i] += s * g
    cheer = gain(envelope(vibrato(mix(sweep(420, 620, 0.7, "triangle"), sweep(520, 760, 0.7, "triangle")), rate=8,
                                  depth=0.4), attack=0.05, release=0.4), 0.35)
    write_wav(os.path.join(OUT, "applause.wav"), normalize(mix(claps, cheer), 0.75))


if __name__ == "__main__":
    main()
