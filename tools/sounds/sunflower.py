#!/usr/bin/env python3
"""Sounds of the sunflower: its song (a gentle loop), the snip of a petal torn
off and the twinkle of a petal growing back. Its voice lines are spoken clips
(tools/voices/sunflower.tsv)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from synth import *  # noqa: E402,F401

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sounds", "sunflower")

melody = ["E5", "G5", "A5", "G5", "E5", "D5", "C5", "D5", "E5", "E5", "D5", "D5",
          "E5", "G5", "A5", "C6", "A5", "G5", "E5", "D5", "C5", "D5", "C5", "C5"]
tune = notes([note(n) for n in melody], 0.3, "triangle")
bass = notes([note(n) for n in ["C3", "G3", "A2", "G3", "F3", "C3", "G2", "C3"]], 0.9, "sine")
song = mix(gain(tune, 0.6), gain(bass, 0.5))
write_wav(os.path.join(OUT, "song.wav"), normalize(song, 0.45))

snip = mix(envelope(sweep(1800, 600, 0.09, "triangle"), attack=0.002, release=0.06),
           gain(envelope(noise(0.05, seed=6), attack=0.001, release=0.04), 0.5))
write_wav(os.path.join(OUT, "tear.wav"), normalize(snip, 0.6))

twinkle = mix(envelope(tone(note("C6"), 0.18, "sine"), attack=0.003, release=0.15),
              chain(silence(0.05), gain(envelope(tone(note("G6"), 0.15, "sine"), attack=0.003, release=0.12), 0.6)))
write_wav(os.path.join(OUT, "grow.wav"), normalize(twinkle, 0.5))
