#!/usr/bin/env python3
"""The magic line's sounds: the shimmer that loops while a line is drawn, the
kiss and the cheer, the hearts' pop in and burst, a balloon's pop, and the
little voices of the two characters (three each, in the order of their
animations: man happy, motivated, awesomed; woman happy, sleep, awesomed).

usage: tools/sounds/magicline.py   (writes assets/sounds/magicline/*.wav)
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from synth import *  # noqa: E402,F403

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sounds", "magicline")


def voice(freqs, each, vib=0.25):
    """A cartoon voice: a vowel-ish mix of triangle and sine gliding through `freqs`."""
    parts = []
    for a, b in freqs:
        s = mix(sweep(a, b, each, "triangle"), gain(sweep(a * 2, b * 2, each, "sine"), 0.35))
        parts.append(envelope(vibrato(s, rate=9, depth=vib), attack=0.02, release=each * 0.5))
    return chain(*parts)


def main():
    # One second of shimmer that loops without a click: whole cycles of every partial.
    shimmer = mix(*[gain(tone(f, 1.0, "sine"), g) for f, g in ((880, 0.4), (1320, 0.3), (1760, 0.2), (2640, 0.1))])
    shimmer = [s * (0.75 + 0.25 * math.sin(2 * math.pi * 4 * i / RATE)) for i, s in enumerate(shimmer)]
    write_wav(os.path.join(OUT, "magic.wav"), normalize(shimmer, 0.35))

    kiss = chain(envelope(mix(noise(0.06, seed=2, smooth=0.3), gain(sweep(700, 1600, 0.06, "sine"), 0.8)),
                          attack=0.005, release=0.03),
                 silence(0.03), envelope(sweep(1500, 600, 0.14, "sine"), attack=0.005, release=0.1))
    write_wav(os.path.join(OUT, "kiss.wav"), normalize(kiss, 0.7))

    yay = mix(notes([note("C5"), note("E5"), note("G5"), note("C6")], 0.11, "triangle"),
              gain(voice([(500, 760)], 0.45, vib=0.4), 0.6))
    write_wav(os.path.join(OUT, "yay.wav"), normalize(yay, 0.75))

    write_wav(os.path.join(OUT, "heart_generate.wav"),
              normalize(envelope(sweep(400, 900, 0.1, "sine"), attack=0.005, release=0.06), 0.45))
    write_wav(os.path.join(OUT, "heart_burst.wav"),
              normalize(mix(envelope(sweep(1200, 2400, 0.08, "sine"), attack=0.002, release=0.05),
                            gain(envelope(noise(0.05, seed=5), attack=0.001, release=0.04), 0.4)), 0.6))
    write_wav(os.path.join(OUT, "balloon_burst.wav"),
              normalize(mix(envelope(noise(0.12, seed=9, smooth=0.2), attack=0.001, release=0.1),
                            gain(envelope(sweep(500, 150, 0.12, "sine"), attack=0.001, release=0.08), 0.7)), 0.75))

    man = {
        "man_happy": voice([(300, 420), (340, 480)], 0.16),
        "man_motivated": voice([(260, 330), (260, 330), (300, 400)], 0.12, vib=0.1),
        "man_awesomed": voice([(250, 520)], 0.45, vib=0.35),
    }
    woman = {
        "woman_happy": voice([(520, 700), (600, 800)], 0.15),
        "woman_sleep": chain(gain(envelope(noise(0.5, seed=4, smooth=0.9), attack=0.2, release=0.25), 0.6),
                             silence(0.2), voice([(420, 360)], 0.3, vib=0.05)),
        "woman_awesomed": voice([(480, 900)], 0.45, vib=0.35),
    }
    for name, samples in {**man, **woman}.items():
        write_wav(os.path.join(OUT, name + ".wav"), normalize(samples, 0.6))


if __name__ == "__main__":
    main()
