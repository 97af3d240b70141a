#!/usr/bin/env python3
"""Sounds of the fidget spinner: the looping hum (its volume and pitch follow
the speed), the whoosh of a released swipe and a soft ambient loop."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from synth import *  # noqa: E402,F401

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sounds", "fidgetspinner")

# A whole number of cycles of every part so the loop has no click.
hum = mix(gain(tone(110, 1.0, "saw"), 0.35), gain(tone(220, 1.0, "triangle"), 0.4), gain(tone(330, 1.0, "sine"), 0.2))
hum = vibrato(hum, rate=12, depth=0.35)
write_wav(os.path.join(OUT, "hum.wav"), normalize(hum, 0.7))

whoosh = envelope(mix(gain(noise(0.45, seed=3, smooth=0.85), 1.0), gain(sweep(300, 900, 0.45, "sine"), 0.25)),
                  attack=0.12, release=0.3)
write_wav(os.path.join(OUT, "whoosh.wav"), normalize(whoosh, 0.7))

chords = [["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]]
pad = chain(*[envelope(mix(*[gain(tone(note(n), 2.0, "triangle"), 0.3) for n in chord]), attack=0.4, release=0.6)
              for chord in chords])
write_wav(os.path.join(OUT, "ambient.wav"), normalize(pad, 0.4))
