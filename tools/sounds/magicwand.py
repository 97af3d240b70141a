#!/usr/bin/env python3
"""The magic wand's sparkle sounds: assets/sounds/magicwand/magic-*.wav."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from synth import *  # noqa: E402,F403

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sounds", "magicwand")


def bell(freq, seconds):
    """A small bell: a sine with a quieter octave and a fast decay."""
    body = mix(tone(freq, seconds, "sine"), gain(tone(freq * 2.01, seconds, "sine"), 0.35),
               gain(tone(freq * 3.02, seconds, "sine"), 0.12))
    return envelope(body, attack=0.003, release=seconds * 0.9)


def shimmer(seconds, seed):
    return gain(envelope(noise(seconds, seed=seed, smooth=0.2), attack=0.05, release=seconds * 0.7), 0.08)


def arpeggio(names, each, overlap):
    out = []
    for i, name in enumerate(names):
        start = int(i * each * RATE)
        ring = bell(note(name), each + overlap)
        out.extend([0.0] * max(0, start + len(ring) - len(out)))
        for k, s in enumerate(ring):
            out[start + k] += s
    return out


def main():
    up = arpeggio(["C6", "E6", "G6", "C7", "E7"], 0.07, 0.35)
    write_wav(os.path.join(OUT, "magic-up.wav"), normalize(mix(up, shimmer(0.7, 3)), 0.8))
    down = arpeggio(["G7", "E7", "C7", "A6", "G6", "E6"], 0.05, 0.3)
    write_wav(os.path.join(OUT, "magic-down.wav"), normalize(mix(down, shimmer(0.6, 5)), 0.8))
    twinkle = arpeggio(["E7", "B6", "E7", "G#7", "B7"], 0.09, 0.25)
    write_wav(os.path.join(OUT, "magic-twinkle.wav"), normalize(vibrato(twinkle, rate=14, depth=0.5), 0.8))
    swish = mix(envelope(sweep(500, 2400, 0.45, "sine"), attack=0.02, release=0.2),
                gain(envelope(noise(0.45, seed=9, smooth=0.6), attack=0.1, release=0.3), 0.4),
                chain(silence(0.3), arpeggio(["C7", "G7"], 0.06, 0.3)))
    write_wav(os.path.join(OUT, "magic-swish.wav"), normalize(swish, 0.8))


if __name__ == "__main__":
    main()
