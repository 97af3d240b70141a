#!/usr/bin/env python3
"""The fairy flight's sounds: the launcher's spring, the rising whoosh, the
falling wind (a loop), the fairy's cheer ("wheee!" as a gliding tune), the
landing and the eight chimes of the stars (a rising scale, one per star).

usage: tools/sounds/fairyflight.py   (writes assets/sounds/fairyflight/)
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from synth import *  # noqa: E402,F403

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sounds", "fairyflight")


def main():
    spring = envelope(vibrato(sweep(140, 520, 0.35, "triangle"), rate=26, depth=0.7), attack=0.003, release=0.25)
    write_wav(os.path.join(OUT, "boing.wav"), normalize(spring, 0.7))

    whoosh = envelope(mix(gain(noise(1.2, seed=3, smooth=0.85), 0.9), gain(sweep(300, 900, 1.2, "sine"), 0.2)),
                      attack=0.15, release=0.7)
    write_wav(os.path.join(OUT, "rise.wav"), normalize(whoosh, 0.5))

    wind = vibrato(noise(2.0, seed=7, smooth=0.93), rate=1.5, depth=0.6)
    fade = int(0.04 * RATE)
    wind = [s * min(1.0, i / fade, (len(wind) - i) / fade) for i, s in enumerate(wind)]
    write_wav(os.path.join(OUT, "air.wav"), normalize(wind, 0.45))

    whee = envelope(vibrato(sweep(520, 1250, 0.7, "triangle"), rate=7, depth=0.3), attack=0.02, release=0.25)
    sparkle = chain(silence(0.35), notes([note("C6"), note("E6"), note("G6")], 0.09, "sine"))
    write_wav(os.path.join(OUT, "wohoo.wav"), normalize(mix(whee, gain(sparkle, 0.5)), 0.7))

    poof = envelope(noise(0.25, seed=12, smooth=0.8), attack=0.005, release=0.2)
    chime = chain(silence(0.08), notes([note("G5"), note("C6")], 0.14, "sine"))
    write_wav(os.path.join(OUT, "land.wav"), normalize(mix(gain(poof, 0.8), gain(chime, 0.6)), 0.65))

    for i, name in enumerate(["C6", "D6", "E6", "F6", "G6", "A6", "B6", "C7"]):
        bell = mix(envelope(tone(note(name), 0.45, "sine"), attack=0.003, release=0.4),
                   gain(envelope(tone(note(name) * 2, 0.3, "sine"), attack=0.003, release=0.28), 0.3))
        write_wav(os.path.join(OUT, "star%d.wav" % i), normalize(bell, 0.55))


if __name__ == "__main__":
    main()
