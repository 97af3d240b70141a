#!/usr/bin/env python3
"""Sounds of the turtle: soft footsteps (a loop), a plop as it pulls into its
shell, two bounces off the walls, a dizzy warble, an angry grumble and a boing."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from synth import *  # noqa: E402,F401

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sounds", "turtle")

step = envelope(mix(sweep(260, 160, 0.07, "sine"), gain(noise(0.07, seed=2, smooth=0.9), 0.5)),
                attack=0.004, release=0.05)
walk = chain(step, silence(0.28), gain(step, 0.8), silence(0.28))
write_wav(os.path.join(OUT, "walk.wav"), normalize(walk, 0.45))

plop = envelope(sweep(700, 260, 0.12, "sine"), attack=0.003, release=0.08)
write_wav(os.path.join(OUT, "plop.wav"), normalize(plop, 0.7))

for i, (a, b) in enumerate([(300, 620), (360, 760)]):
    bounce = mix(envelope(sweep(a, b, 0.16, "triangle"), attack=0.003, release=0.1),
                 gain(envelope(noise(0.03, seed=11 + i), attack=0.001, release=0.025), 0.5))
    write_wav(os.path.join(OUT, "bounce%d.wav" % (i + 1)), normalize(bounce, 0.65))

dizzy = vibrato(chain(sweep(660, 440, 0.35, "sine"), sweep(440, 620, 0.35, "sine"), sweep(620, 380, 0.4, "sine")),
                rate=9, depth=0.7)
write_wav(os.path.join(OUT, "dizzy.wav"), normalize(envelope(dizzy, attack=0.02, release=0.2), 0.55))

grumble = vibrato(mix(tone(140, 0.6, "saw"), gain(tone(147, 0.6, "square"), 0.4)), rate=14, depth=0.8)
write_wav(os.path.join(OUT, "angry.wav"), normalize(envelope(grumble, attack=0.03, release=0.2), 0.5))

boing = vibrato(envelope(sweep(180, 720, 0.35, "sine"), attack=0.005, release=0.2), rate=22, depth=0.6)
write_wav(os.path.join(OUT, "boing.wav"), normalize(boing, 0.65))
