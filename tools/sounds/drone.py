#!/usr/bin/env python3
"""The drone's sounds: the motor's hum (a seamless loop whose pitch the game
raises while the drone moves), three bumps on toys, the arrow buttons' click and
the exit button's whoosh. Run from the repository root: tools/sounds/drone.py"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from synth import *  # noqa: E402,F401

OUT = "assets/sounds/drone"

# Motor: two detuned buzzes and a soft whirr, exactly 40 cycles of 120 Hz so it loops without a click.
seconds = 40 / 120
hum = mix(gain(tone(120, seconds, "saw"), 0.5), gain(tone(240, seconds, "triangle"), 0.3),
          gain([math.sin(2 * math.pi * 360 * i / RATE) for i in range(int(seconds * RATE))], 0.15))
write_wav(f"{OUT}/motor.wav", normalize(vibrato(hum, rate=12, depth=0.2), 0.35))

write_wav(f"{OUT}/bump-boing.wav", normalize(envelope(vibrato(sweep(300, 700, 0.25, "sine"), 18, 0.5), attack=0.005, release=0.1), 0.7))
write_wav(f"{OUT}/bump-bonk.wav", normalize(envelope(mix(sweep(500, 200, 0.12, "triangle"), gain(noise(0.05, seed=3), 0.4)), attack=0.002, release=0.08), 0.7))
write_wav(f"{OUT}/bump-thud.wav", normalize(envelope(mix(sweep(160, 70, 0.18, "sine"), gain(noise(0.06, seed=5, smooth=0.7), 0.5)), attack=0.002, release=0.1), 0.8))
write_wav(f"{OUT}/click.wav", normalize(envelope(tone(1100, 0.04, "triangle"), attack=0.002, release=0.03), 0.4))
write_wav(f"{OUT}/whoosh.wav", normalize(envelope(noise(0.45, seed=7, smooth=0.85), attack=0.15, release=0.25), 0.6))
