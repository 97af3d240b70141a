#!/usr/bin/env python3
"""Sounds of the button board: the knob's click, one looping sound per slider
(birds, a drum beat, a music box), the LEDs' blips, the lever's clunk, the
switch's click and the danger button's siren."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from synth import *  # noqa: E402,F401

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sounds", "buttonboard")


def out(name, samples, peak=0.8):
    write_wav(os.path.join(OUT, name + ".wav"), normalize(samples, peak))


out("knob-click", mix(envelope(tone(2200, 0.03, "square"), attack=0.001, release=0.02),
                      gain(envelope(noise(0.02, seed=2), attack=0.001, release=0.015), 0.5)), 0.6)

# Loops of exactly 2 s.
tweet = envelope(vibrato(sweep(2600, 3400, 0.12, "sine"), rate=30, depth=0.5), attack=0.01, release=0.05)
out("loop-birds", chain(tweet, silence(0.08), tweet, silence(0.6), gain(tweet, 0.8), silence(0.12), tweet,
                        silence(2.0 - 4 * 0.12 - 0.8)[:int((2.0 - 4 * 0.12 - 0.8) * RATE)]), 0.6)
kick = envelope(sweep(150, 50, 0.18, "sine"), attack=0.002, release=0.15)
snare = envelope(noise(0.12, seed=5, smooth=0.3), attack=0.001, release=0.1)
beat = chain(kick, silence(0.32), snare, silence(0.38), kick, silence(0.07), kick, silence(0.25), snare, silence(0.38))
out("loop-drums", beat[:2 * RATE], 0.7)
box = notes([note(n) for n in ["C6", "E6", "G6", "E6", "A5", "C6", "E6", "C6"]], 0.25, "sine")
out("loop-musicbox", box[:2 * RATE], 0.6)

for i, n in enumerate(["C5", "D5", "E5", "G5", "A5", "C6"]):
    out("led-%d" % i, envelope(tone(note(n), 0.09, "square"), attack=0.003, release=0.06), 0.35)

out("lever-on", chain(envelope(sweep(400, 160, 0.1, "square"), attack=0.002, release=0.06),
                      gain(envelope(noise(0.05, seed=9, smooth=0.6), attack=0.001, release=0.04), 0.6)), 0.7)
out("lever-off", chain(envelope(sweep(200, 380, 0.1, "square"), attack=0.002, release=0.06),
                       gain(envelope(noise(0.05, seed=10, smooth=0.6), attack=0.001, release=0.04), 0.6)), 0.7)
out("switch-on", envelope(tone(1500, 0.025, "square"), attack=0.001, release=0.015), 0.6)
out("switch-off", envelope(tone(1100, 0.025, "square"), attack=0.001, release=0.015), 0.6)
siren = chain(*[envelope(sweep(a, b, 0.3, "triangle"), attack=0.02, release=0.05) for a, b in
                [(600, 900), (900, 600), (600, 900), (900, 600)]])
out("danger", siren, 0.7)
