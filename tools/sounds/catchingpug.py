#!/usr/bin/env python3
"""The catching pug's sounds: a toy's bounce, the two catch sounds (a sparkly
chime and a bark), the lost-heart sound and the play-again click.

usage: tools/sounds/catchingpug.py   (writes assets/sounds/catchingpug/)
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from synth import *  # noqa: E402,F403

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sounds", "catchingpug")


def bark(seed):
    # A short yap: a falling buzzy tone with a breath of noise.
    body = envelope(sweep(620, 330, 0.16, "saw"), attack=0.004, release=0.1)
    air = envelope(noise(0.16, seed=seed, smooth=0.6), attack=0.002, release=0.12)
    return mix(gain(body, 0.7), gain(air, 0.35))


def main():
    boing = envelope(vibrato(sweep(260, 520, 0.22, "triangle"), rate=22, depth=0.6), attack=0.003, release=0.15)
    write_wav(os.path.join(OUT, "bounce.wav"), normalize(boing, 0.55))

    chime = mix(notes([note("C6"), note("E6"), note("G6"), note("C7")], 0.08, "sine"),
                gain(chain(silence(0.05), notes([note("G6"), note("C7")], 0.1, "triangle")), 0.5))
    write_wav(os.path.join(OUT, "catched.wav"), normalize(chime, 0.7))

    woof = chain(bark(3), silence(0.05), bark(4))
    write_wav(os.path.join(OUT, "dog.wav"), normalize(woof, 0.7))

    sad = chain(envelope(sweep(440, 392, 0.22, "triangle"), attack=0.01, release=0.08),
                envelope(sweep(370, 311, 0.22, "triangle"), attack=0.01, release=0.08),
                envelope(vibrato(sweep(294, 247, 0.45, "triangle"), rate=7, depth=0.5), attack=0.01, release=0.3))
    write_wav(os.path.join(OUT, "lose.wav"), normalize(sad, 0.65))

    click = envelope(sweep(900, 1400, 0.06, "sine"), attack=0.002, release=0.04)
    write_wav(os.path.join(OUT, "click.wav"), normalize(click, 0.6))


if __name__ == "__main__":
    main()
