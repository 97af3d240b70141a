#!/usr/bin/env python3
"""Sounds of the bone toss: a bone thrown, an item knocked loose, a bomb going
off, the special item's magic thunder and the princess's snore (a loop)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from synth import *  # noqa: E402,F401

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sounds", "bonetoss")

# A quick rising whoosh.
whoosh = mix(envelope(noise(0.22, seed=3, smooth=0.6), attack=0.05, release=0.15),
             gain(envelope(sweep(300, 900, 0.22, "sine"), attack=0.03, release=0.15), 0.3))
write_wav(os.path.join(OUT, "throw.wav"), normalize(whoosh, 0.55))

# A bubbly pop.
pop = mix(envelope(sweep(1200, 420, 0.09, "sine"), attack=0.002, release=0.06),
          gain(envelope(noise(0.04, seed=11), attack=0.001, release=0.03), 0.35))
write_wav(os.path.join(OUT, "bubble.wav"), normalize(pop, 0.75))

# A soft cartoon boom: a low thump and a rumble.
boom = mix(envelope(sweep(160, 40, 0.6, "sine"), attack=0.005, release=0.45),
           gain(envelope(noise(0.7, seed=5, smooth=0.92), attack=0.005, release=0.55), 1.6),
           gain(envelope(noise(0.08, seed=6), attack=0.001, release=0.06), 0.5))
write_wav(os.path.join(OUT, "explosion.wav"), normalize(boom, 0.8))

# Magic thunder: a crackle under a rising sparkle of notes.
crackle = envelope(noise(0.9, seed=9, smooth=0.3), attack=0.01, release=0.6)
sparkle = notes([note(n) for n in ["C6", "E6", "G6", "C7", "E7"]], 0.09, "sine")
rumble = envelope(noise(1.0, seed=10, smooth=0.95), attack=0.02, release=0.7)
special = mix(gain(crackle, 0.35), gain(chain(silence(0.05), sparkle), 0.6), gain(rumble, 1.4))
write_wav(os.path.join(OUT, "magic-thunder.wav"), normalize(special, 0.75))

# A snore that loops: a slow rough breath in, a whistling breath out, a pause.
breath_in = envelope(vibrato(mix(gain(noise(1.1, seed=12, smooth=0.85), 2.0), gain(tone(90, 1.1, "saw"), 0.25)),
                             rate=28, depth=0.7), attack=0.5, release=0.4)
breath_out = envelope(mix(gain(noise(0.9, seed=13, smooth=0.7), 0.4), gain(sweep(700, 500, 0.9, "sine"), 0.25)),
                      attack=0.2, release=0.5)
snore = chain(breath_in, silence(0.15), breath_out, silence(0.6))
write_wav(os.path.join(OUT, "snore.wav"), normalize(snore, 0.5))
