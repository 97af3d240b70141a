#!/usr/bin/env python3
"""The milkshake's sounds: assets/sounds/milkshake/pour.wav (the glass filling:
a stream with bubbly glugs) and yummy.wav (the happy jingle after a big spill)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from synth import *  # noqa: E402,F403

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sounds", "milkshake")


def main():
    stream = envelope(noise(2.1, seed=6, smooth=0.85), attack=0.1, release=0.4)
    glugs = []
    for i in range(9):
        f = 420 - i * 18
        glugs.append(envelope(sweep(f, f * 1.6, 0.09, "sine"), attack=0.005, release=0.06))
        glugs.append(silence(0.14))
    pour = mix(gain(stream, 0.35), gain(chain(silence(0.1), *glugs), 0.8))
    write_wav(os.path.join(OUT, "pour.wav"), normalize(pour, 0.7))

    tune = notes([note(n) for n in ["G5", "C6", "E6", "G6"]], 0.11, "triangle")
    end = envelope(vibrato(mix(tone(note("C7"), 0.55, "triangle"), gain(tone(note("E6"), 0.55, "sine"), 0.5)),
                           rate=9, depth=0.4), attack=0.01, release=0.4)
    giggle = chain(*[chain(envelope(sweep(700, 900, 0.06, "sine"), attack=0.005, release=0.04), silence(0.05))
                     for _ in range(4)])
    yummy = mix(chain(tune, end), chain(silence(0.45), gain(giggle, 0.35)))
    write_wav(os.path.join(OUT, "yummy.wav"), normalize(yummy, 0.8))


if __name__ == "__main__":
    main()
