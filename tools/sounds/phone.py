#!/usr/bin/env python3
"""The toy phone's sounds: key beeps (two tones each, like a real keypad), the
tone of an outgoing call connecting, and the ring of an incoming call.
Run from the repository root: tools/sounds/phone.py"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from synth import *  # noqa: E402,F401

OUT = "assets/sounds/phone"

# Keypad tones: row and column frequencies of each key.
ROWS = {"1": 697, "2": 697, "3": 697, "4": 770, "5": 770, "6": 770, "7": 852, "8": 852, "9": 852,
        "star": 941, "0": 941, "hash": 941}
COLS = {"1": 1209, "2": 1336, "3": 1477, "4": 1209, "5": 1336, "6": 1477, "7": 1209, "8": 1336, "9": 1477,
        "star": 1209, "0": 1336, "hash": 1477}

for key in ROWS:
    beep = mix(tone(ROWS[key], 0.16), tone(COLS[key], 0.16))
    write_wav(f"{OUT}/key-{key}.wav", normalize(envelope(beep, attack=0.004, release=0.05), 0.5))

# Connecting: three long low beeps with pauses (about 4.5 s).
beep = envelope(mix(tone(425, 1.0), gain(tone(850, 1.0), 0.2)), attack=0.02, release=0.05)
write_wav(f"{OUT}/connecting.wav", normalize(chain(silence(0.3), beep, silence(0.5), beep, silence(0.5), beep, silence(0.4)), 0.5))

# Ringing: a bright trill, twice a cycle, for about 6 s.
trill = []
for i in range(20):
    trill += envelope(tone(1320 if i % 2 else 1100, 0.05, "triangle"), attack=0.003, release=0.01)
ring = chain(trill, silence(0.2), trill, silence(0.8))
write_wav(f"{OUT}/ringing.wav", normalize(chain(ring, ring, ring), 0.6))

# Buttons: a soft pop for answering and hanging up.
write_wav(f"{OUT}/pop.wav", normalize(envelope(sweep(700, 1200, 0.1, "sine"), attack=0.004, release=0.06), 0.6))
