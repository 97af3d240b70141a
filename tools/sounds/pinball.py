#!/usr/bin/env python3
"""The pinball's sounds: the countdown's count (its pitch is raised in play)
and start, the flipper's boing, the bumper's ding, and the monster's eating,
cheer and disgusted "huck". Writes assets/sounds/pinball/.

usage: tools/sounds/pinball.py   (from the repository root)
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from synth import *  # noqa: E402,F403

OUT = "assets/sounds/pinball"


def count():
    return envelope(mix(tone(note("A5"), 0.28, "triangle"), gain(tone(note("A6"), 0.28, "sine"), 0.3)),
                    attack=0.005, release=0.2)


def start():
    return notes([note("C6"), note("E6"), note("G6"), note("C7")], 0.1, "triangle")


def boing():
    n = int(0.3 * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = 300 * (1.6 ** (t / 0.3)) * (1 + 0.2 * math.sin(2 * math.pi * 30 * t))
        phase += f / RATE
        out.append(math.sin(2 * math.pi * phase))
    return envelope(out, attack=0.003, release=0.2)


def ding():
    bell = mix(tone(1320, 0.35, "sine"), gain(tone(1980, 0.35, "sine"), 0.4), gain(tone(2640, 0.2, "sine"), 0.2))
    return envelope(bell, attack=0.002, release=0.32)


def eating():
    # Chomp, chomp, chomp: soft thuds with a crunchy bit.
    chomp = mix(envelope(sweep(220, 110, 0.12, "sine"), attack=0.004, release=0.08),
                gain(envelope(noise(0.08, seed=9, smooth=0.5), attack=0.002, release=0.06), 0.4))
    return chain(chomp, silence(0.12), chomp, silence(0.12), chomp, silence(0.1))


def happy():
    up = notes([note("G5"), note("C6"), note("E6"), note("G6")], 0.09, "triangle")
    yay = envelope(vibrato(sweep(note("C6"), note("G6"), 0.4, "triangle"), rate=8, depth=0.4), attack=0.01, release=0.25)
    return chain(up, yay)


def huck():
    # "Uh-oh": two falling, wobbly notes.
    a = envelope(vibrato(sweep(520, 440, 0.2, "saw"), rate=12, depth=0.5), attack=0.01, release=0.08)
    b = envelope(vibrato(sweep(400, 260, 0.35, "saw"), rate=12, depth=0.5), attack=0.01, release=0.2)
    return chain(a, silence(0.05), b)


def main():
    write_wav(f"{OUT}/count.wav", normalize(count(), 0.7))
    write_wav(f"{OUT}/start.wav", normalize(start(), 0.7))
    write_wav(f"{OUT}/boing.wav", normalize(boing(), 0.6))
    write_wav(f"{OUT}/bumper.wav", normalize(ding(), 0.6))
    write_wav(f"{OUT}/eating.wav", normalize(eating(), 0.8))
    write_wav(f"{OUT}/happy.wav", normalize(happy(), 0.7))
    write_wav(f"{OUT}/huck.wav", normalize(huck(), 0.5))


if __name__ == "__main__":
    main()
