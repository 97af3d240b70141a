#!/usr/bin/env python3
"""Sounds of the hammer: the clink of a blow on a nail, the dull knock on bare
wood, and the little fanfare of a nail driven flush."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from synth import *  # noqa: E402,F401

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sounds", "hammer")

clink = mix(envelope(tone(1760, 0.25, "sine"), attack=0.001, release=0.24),
            gain(envelope(tone(2637, 0.18, "sine"), attack=0.001, release=0.17), 0.6),
            gain(envelope(tone(3520, 0.1, "triangle"), attack=0.001, release=0.09), 0.3),
            gain(envelope(noise(0.02, seed=7), attack=0.001, release=0.018), 0.8))
write_wav(os.path.join(OUT, "nail_hit.wav"), normalize(clink, 0.75))

knock = mix(envelope(sweep(190, 80, 0.16, "sine"), attack=0.002, release=0.14),
            gain(envelope(noise(0.06, seed=3, smooth=0.85), attack=0.001, release=0.05), 0.9))
write_wav(os.path.join(OUT, "wood_hit.wav"), normalize(knock, 0.8))

fanfare = mix(notes([note("C5"), note("E5"), note("G5"), note("C6")], 0.11, "triangle"),
              chain(silence(0.33), gain(envelope(tone(note("C6"), 0.4, "sine"), attack=0.005, release=0.35), 0.6)),
              chain(silence(0.4), gain(envelope(sweep(2400, 4200, 0.3, "sine"), attack=0.01, release=0.25), 0.25)))
write_wav(os.path.join(OUT, "celebrate.wav"), normalize(fanfare, 0.7))
