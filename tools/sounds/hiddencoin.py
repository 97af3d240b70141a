#!/usr/bin/env python3
"""The hidden coin's sounds, in assets/sounds/hiddencoin/: whoosh.wav (hands
moving), stir.wav (mixing behind her back), laugh.wav and laugh-soft.wav (the
princess's giggle and her quiet chuckle), pop.wav (a hand opens), fanfare.wav
(a right guess) and grumble.wav (a wrong guess)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from synth import *  # noqa: E402,F403

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sounds", "hiddencoin")


def voice(f0, f1, seconds, brightness=0.4):
    """A vowel-like syllable gliding from f0 to f1 Hz."""
    body = mix(sweep(f0, f1, seconds, "triangle"), gain(sweep(f0 * 2, f1 * 2, seconds, "sine"), brightness),
               gain(sweep(f0 * 3, f1 * 3, seconds, "sine"), brightness * 0.4))
    return envelope(vibrato(body, rate=18, depth=0.3), attack=0.01, release=seconds * 0.6)


def main():
    whoosh = envelope(mix(noise(0.35, seed=2, smooth=0.55), gain(sweep(300, 900, 0.35, "sine"), 0.2)),
                      attack=0.12, release=0.2)
    write_wav(os.path.join(OUT, "whoosh.wav"), normalize(whoosh, 0.6))
    stir = vibrato(envelope(noise(0.8, seed=8, smooth=0.4), attack=0.05, release=0.2), rate=9, depth=1.0)
    write_wav(os.path.join(OUT, "stir.wav"), normalize(stir, 0.55))
    laugh = chain(*[chain(voice(f, f * 0.85, 0.11), silence(0.05)) for f in (880, 840, 800, 760)])
    write_wav(os.path.join(OUT, "laugh.wav"), normalize(laugh, 0.75))
    soft = chain(voice(420, 380, 0.16, 0.2), silence(0.08), voice(400, 350, 0.2, 0.2))
    write_wav(os.path.join(OUT, "laugh-soft.wav"), normalize(soft, 0.6))
    pop = envelope(sweep(380, 1400, 0.09, "sine"), attack=0.003, release=0.06)
    write_wav(os.path.join(OUT, "pop.wav"), normalize(pop, 0.7))
    fanfare = chain(notes([note("G4"), note("C5"), note("E5")], 0.12, "square", gap=0.02),
                    envelope(mix(tone(note("G5"), 0.6, "square"), gain(tone(note("C5"), 0.6, "square"), 0.5)),
                             attack=0.01, release=0.4))
    write_wav(os.path.join(OUT, "fanfare.wav"), normalize(fanfare, 0.55))
    grumble = chain(voice(190, 150, 0.3, 0.6), silence(0.05), voice(160, 110, 0.45, 0.6))
    write_wav(os.path.join(OUT, "grumble.wav"), normalize(grumble, 0.75))


if __name__ == "__main__":
    main()
