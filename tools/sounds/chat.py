#!/usr/bin/env python3
"""The chat's sounds: one little sound per emoji (ids 0 to 11, as in the chat's
scene), the send whoosh and the receive ding, the hearts' pop-up and burst, the
kiss and the page arrows' click. The balloon burst is the balloons minigame's pop.
Run from the repository root: tools/sounds/chat.py"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from synth import *  # noqa: E402,F401

OUT = "assets/sounds/chat"


def soft(samples, release=0.08):
    return envelope(samples, attack=0.005, release=release)


kiss = soft(chain(sweep(500, 1500, 0.06, "sine"), gain(noise(0.03, seed=2, smooth=0.5), 0.6)), 0.04)
emoji = [
    notes([note("C5"), note("E5"), note("G5")], 0.1),                                           # 0 smile
    chain(*[chain(soft(vibrato(tone(f, 0.1, "triangle"), 30, 0.6)), silence(0.04)) for f in (620, 560, 500)]),  # 1 laugh
    chain(soft(sweep(400, 900, 0.12, "sine")), soft(tone(1200, 0.05, "sine"), 0.03)),           # 2 wink
    soft(sweep(300, 700, 0.35, "triangle"), 0.15),                                              # 3 wow
    kiss,                                                                                       # 4 kiss face
    notes([note("E5"), note("G#5"), note("B5"), note("E6")], 0.09, "sine"),                     # 5 heart eyes
    chain(soft(tone(196, 0.12, "saw"), 0.05), soft(tone(294, 0.25, "saw"), 0.15)),              # 6 cool
    chain(soft(tone(90, 0.1, "sine")), silence(0.08), soft(tone(90, 0.14, "sine"))),            # 7 heart beat
    chain(soft(noise(0.03, seed=8), 0.02), silence(0.03), soft(noise(0.08, seed=9, smooth=0.5), 0.05)),  # 8 camera
    notes([note("A6"), note("E6"), note("A6"), note("C#7")], 0.07, "sine"),                     # 9 star
    soft(vibrato(sweep(300, 800, 0.4, "square"), 14, 0.5), 0.1),                               # 10 balloon
    chain(kiss, silence(0.05), kiss),                                                           # 11 lips
]
for i, samples in enumerate(emoji):
    write_wav(f"{OUT}/emoji-{i}.wav", normalize(samples, 0.55))

write_wav(f"{OUT}/send.wav", normalize(soft(sweep(300, 1400, 0.18, "sine"), 0.06), 0.5))
write_wav(f"{OUT}/receive.wav", normalize(notes([note("G5"), note("D6")], 0.12, "sine"), 0.5))
write_wav(f"{OUT}/heart-up.wav", normalize(soft(sweep(700, 1000, 0.06, "sine"), 0.04), 0.35))
write_wav(f"{OUT}/heart-burst.wav", normalize(soft(chain(sweep(1200, 400, 0.08, "triangle"), noise(0.03, seed=4)), 0.05), 0.6))
write_wav(f"{OUT}/kiss.wav", normalize(kiss, 0.6))
write_wav(f"{OUT}/page.wav", normalize(soft(tone(880, 0.05, "triangle"), 0.03), 0.5))
