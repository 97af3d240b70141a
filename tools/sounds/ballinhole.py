#!/usr/bin/env python3
"""The ball in the hole's goal sounds: assets/sounds/ballinhole/cheer.wav (a
little fanfare over a crowd's hooray) and ding.wav (the checkpoint bell)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from synth import *  # noqa: E402,F403

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sounds", "ballinhole")


def bell(freq, seconds):
    body = mix(tone(freq, seconds, "sine"), gain(tone(freq * 2.76, seconds, "sine"), 0.3),
               gain(tone(freq * 5.4, seconds, "sine"), 0.1))
    return envelope(body, attack=0.002, release=seconds * 0.95)


def main():
    fanfare = chain(notes([note("C5"), note("E5"), note("G5")], 0.1, "square"),
                    envelope(mix(tone(note("C6"), 0.5, "square"), gain(tone(note("E5"), 0.5, "triangle"), 0.6)),
                             attack=0.01, release=0.35))
    crowd = envelope(vibrato(noise(1.0, seed=4, smooth=0.75), rate=7, depth=0.6), attack=0.15, release=0.5)
    hooray = envelope(sweep(300, 520, 0.6, "triangle"), attack=0.05, release=0.3)
    cheer = mix(gain(fanfare, 0.5), gain(crowd, 0.5), chain(silence(0.25), gain(hooray, 0.3)))
    write_wav(os.path.join(OUT, "cheer.wav"), normalize(cheer, 0.8))
    ding = mix(bell(note("E6"), 0.7), chain(silence(0.08), gain(bell(note("B6"), 0.6), 0.7)))
    write_wav(os.path.join(OUT, "ding.wav"), normalize(ding, 0.7))


if __name__ == "__main__":
    main()
