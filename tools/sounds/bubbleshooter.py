#!/usr/bin/env python3
"""Sounds of the bubble shooter: a bubble leaving the gun, a bubble popping,
the duck's quack and a soft bubbly ambient loop."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from synth import *  # noqa: E402,F401

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sounds", "bubbleshooter")

blow = envelope(sweep(260, 620, 0.12, "sine"), attack=0.01, release=0.08)
write_wav(os.path.join(OUT, "blow.wav"), normalize(blow, 0.5))

pop = mix(envelope(sweep(1400, 500, 0.07, "sine"), attack=0.002, release=0.05),
          gain(envelope(noise(0.05, seed=7), attack=0.001, release=0.04), 0.4))
write_wav(os.path.join(OUT, "pop.wav"), normalize(pop, 0.8))

quack = chain(envelope(vibrato(sweep(700, 420, 0.16, "saw"), rate=40, depth=0.6), attack=0.01, release=0.06),
              silence(0.04),
              envelope(vibrato(sweep(650, 380, 0.2, "saw"), rate=40, depth=0.6), attack=0.01, release=0.08))
write_wav(os.path.join(OUT, "quack.wav"), normalize(quack, 0.7))

melody = notes([note(n) for n in ["E5", "G5", "C6", "G5", "A5", "F5", "D5", "G5"]], 0.5, "sine")
bubbles = mix(gain(melody, 0.6), *[gain(chain(silence(0.25 + 0.5 * i), envelope(sweep(500, 900, 0.08, "sine"),
                                                                                   attack=0.005, release=0.05)), 0.3)
                                   for i in range(0, 8, 3)])
write_wav(os.path.join(OUT, "ambient.wav"), normalize(bubbles, 0.35))
