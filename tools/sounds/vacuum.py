#!/usr/bin/env python3
"""Sounds of the vacuum: the motor's hum (a seamless loop), the gulp of a
dust creature drawn in, its little cry at the nozzle, and three squeaks."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from synth import *  # noqa: E402,F401

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sounds", "vacuum")

# Whole cycles of every part, so the loop has no click where it joins.
seconds = 1.0
hum = mix(tone(110, seconds, "saw"), gain(tone(220, seconds, "triangle"), 0.5),
          gain(vibrato(noise(seconds, seed=5, smooth=0.6), rate=8, depth=0.4), 0.35))
fade = int(0.01 * RATE)
hum = [s * min(1.0, i / fade, (len(hum) - i) / fade) for i, s in enumerate(hum)]
write_wav(os.path.join(OUT, "hum.wav"), normalize(hum, 0.35))

gulp = mix(envelope(sweep(520, 140, 0.22, "sine"), attack=0.005, release=0.12),
           gain(envelope(noise(0.12, seed=9, smooth=0.7), attack=0.005, release=0.1), 0.4))
write_wav(os.path.join(OUT, "gulp.wav"), normalize(gulp, 0.7))

cry = chain(envelope(sweep(900, 1300, 0.12, "triangle"), attack=0.005, release=0.04),
            envelope(sweep(1300, 700, 0.22, "triangle"), attack=0.005, release=0.12))
write_wav(os.path.join(OUT, "cry.wav"), normalize(vibrato(cry, rate=18, depth=0.5), 0.6))

for i, (a, b) in enumerate([(1400, 2200), (1800, 2600), (1200, 1900)]):
    squeak = envelope(sweep(a, b, 0.09, "sine"), attack=0.004, release=0.05)
    squeak = chain(squeak, silence(0.03), envelope(sweep(b, a, 0.08, "sine"), attack=0.004, release=0.05))
    write_wav(os.path.join(OUT, "squeak%d.wav" % (i + 1)), normalize(squeak, 0.55))
