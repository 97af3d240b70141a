#!/usr/bin/env python3
"""The dress-up's sounds: the kind buttons' pop, the arrows' swish of a piece
put on, and the two shutter sounds of the photo view.
Run from the repository root: tools/sounds/dressup.py"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from synth import *  # noqa: E402,F401

OUT = "assets/sounds/dressup"

write_wav(f"{OUT}/button.wav", normalize(envelope(sweep(500, 1000, 0.09, "sine"), attack=0.004, release=0.05), 0.6))
swish = envelope(gain(noise(0.22, seed=11, smooth=0.5), 0.6), attack=0.06, release=0.12)
sparkle = notes([note("E6"), note("B6")], 0.07, "sine")
write_wav(f"{OUT}/change.wav", normalize(mix(swish, chain(silence(0.08), sparkle)), 0.6))
click = envelope(noise(0.025, seed=12), attack=0.001, release=0.015)
write_wav(f"{OUT}/shoot1.wav", normalize(chain(click, silence(0.05), gain(click, 0.7)), 0.7))
whirr = envelope(gain(sweep(1200, 500, 0.1, "saw"), 0.3), attack=0.005, release=0.05)
write_wav(f"{OUT}/shoot2.wav", normalize(chain(click, whirr), 0.7))
