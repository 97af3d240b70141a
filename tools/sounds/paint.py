#!/usr/bin/env python3
"""The paint minigame's sounds: a crayon picked, a crayon of a new colour group
popping in, the colour arrows, a page turned and the eraser's rub.

usage: tools/sounds/paint.py   (writes assets/sounds/paint/*.wav)
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from synth import *  # noqa: E402,F403

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sounds", "paint")


def main():
    pick = mix(envelope(sweep(520, 1040, 0.16, "triangle"), attack=0.005, release=0.08),
               gain(envelope(tone(note("E6"), 0.12, "sine"), attack=0.01, release=0.08), 0.4))
    write_wav(os.path.join(OUT, "pick.wav"), normalize(pick, 0.75))

    swap = envelope(sweep(700, 1400, 0.09, "sine"), attack=0.003, release=0.05)
    write_wav(os.path.join(OUT, "swap.wav"), normalize(swap, 0.6))

    arrows = chain(envelope(tone(note("G5"), 0.05, "square"), attack=0.002, release=0.03),
                   envelope(tone(note("C6"), 0.07, "square"), attack=0.002, release=0.05))
    write_wav(os.path.join(OUT, "arrows.wav"), normalize(gain(arrows, 0.5), 0.5))

    page = envelope(noise(0.28, seed=7, smooth=0.6), attack=0.04, release=0.18)
    page = mix(page, gain(envelope(sweep(300, 900, 0.28, "sine"), attack=0.05, release=0.2), 0.3))
    write_wav(os.path.join(OUT, "page.wav"), normalize(page, 0.6))

    rub = vibrato(envelope(noise(0.45, seed=3, smooth=0.8), attack=0.03, release=0.12), rate=14, depth=0.8)
    write_wav(os.path.join(OUT, "erase.wav"), normalize(rub, 0.6))


if __name__ == "__main__":
    main()
