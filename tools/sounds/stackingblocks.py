#!/usr/bin/env python3
"""Sounds of the stacking blocks: a block picked up, a block let go, and the
clack of a block snapping onto another."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from synth import *  # noqa: E402,F401

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sounds", "stackingblocks")

grab = envelope(sweep(380, 760, 0.12, "triangle"), attack=0.005, release=0.07)
write_wav(os.path.join(OUT, "grab.wav"), normalize(grab, 0.6))

drop = envelope(sweep(620, 300, 0.14, "triangle"), attack=0.005, release=0.09)
write_wav(os.path.join(OUT, "drop.wav"), normalize(drop, 0.6))

clack = mix(envelope(tone(1250, 0.09, "square"), attack=0.001, release=0.07),
            gain(envelope(tone(1870, 0.07, "sine"), attack=0.001, release=0.06), 0.6),
            gain(envelope(noise(0.03, seed=4), attack=0.001, release=0.025), 0.5))
write_wav(os.path.join(OUT, "clack.wav"), normalize(clack, 0.7))
