#!/usr/bin/env python3
"""The unicorn photo's sounds: the camera's shutter, the pet gulping milk,
crunching a donut bite and the sparkle of its sunglasses, and a soft button pop.
Run from the repository root: tools/sounds/unicornphoto.py"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from synth import *  # noqa: E402,F401

OUT = "assets/sounds/unicornphoto"

# Shutter: a sharp click, a short whirr, a second click.
click = envelope(noise(0.03, seed=3), attack=0.001, release=0.02)
whirr = envelope(gain(mix(noise(0.12, seed=4, smooth=0.6), gain(sweep(900, 400, 0.12, "saw"), 0.3)), 0.6), attack=0.01, release=0.05)
write_wav(f"{OUT}/shutter.wav", normalize(chain(click, silence(0.02), whirr, click), 0.8))

# Milk: four gulps, each a low bubbly drop.
gulp = envelope(mix(sweep(380, 160, 0.16, "sine"), gain(noise(0.16, seed=5, smooth=0.8), 0.3)), attack=0.01, release=0.08)
write_wav(f"{OUT}/milk.wav", normalize(chain(silence(0.5), gulp, silence(0.32), gulp, silence(0.32), gulp, silence(0.32), gulp), 0.8))

# Donut: one crunchy bite with a happy little squeak.
crunch = envelope(noise(0.14, seed=6, smooth=0.3), attack=0.002, release=0.1)
squeak = envelope(sweep(900, 1400, 0.1, "triangle"), attack=0.01, release=0.06)
write_wav(f"{OUT}/donut.wav", normalize(chain(crunch, silence(0.06), gain(squeak, 0.5)), 0.8))

# Glasses: a rising sparkle of bells.
write_wav(f"{OUT}/glasses.wav", normalize(notes([note("C6"), note("E6"), note("G6"), note("C7")], 0.12, "sine"), 0.6))

# Buttons: a soft pop.
write_wav(f"{OUT}/pop.wav", normalize(envelope(sweep(600, 1100, 0.09, "sine"), attack=0.004, release=0.05), 0.6))
