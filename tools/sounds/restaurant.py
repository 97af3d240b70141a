#!/usr/bin/env python3
"""Makes the restaurant's sounds (kitchen stations, the unicorn's reactions, the
dress-up and the bath's looping tools) into assets/sounds/restaurant/.

usage: tools/sounds/restaurant.py   (from anywhere; writes next to this repository's assets)
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from synth import *  # noqa: E402,F401,F403

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sounds", "restaurant")


def save(name, samples, peak=0.8):
    write_wav(os.path.join(OUT, name + ".wav"), normalize(samples, peak))


def blip(freq, seconds, kind="sine"):
    return envelope(tone(freq, seconds, kind), attack=0.004, release=seconds * 0.7)


def main():
    # Menu and machine.
    save("click", envelope(sweep(1400, 700, 0.06, "triangle"), attack=0.002, release=0.04), 0.6)
    save("arrows", chain(blip(880, 0.05, "triangle"), blip(1175, 0.07, "triangle")), 0.6)
    save("lever", mix(envelope(sweep(300, 120, 0.18, "square"), attack=0.003, release=0.1),
                      gain(envelope(noise(0.18, seed=3, smooth=0.7), attack=0.002, release=0.12), 0.5)), 0.6)
    save("squash", mix(envelope(sweep(500, 160, 0.3, "sine"), attack=0.01, release=0.2),
                       gain(envelope(noise(0.3, seed=5, smooth=0.85), attack=0.01, release=0.2), 0.8)), 0.7)
    # Whooshes of flying pieces.
    save("whoosh", envelope(mix(noise(0.35, seed=7, smooth=0.6), gain(sweep(200, 900, 0.35, "sine"), 0.3)),
                            attack=0.12, release=0.2), 0.6)
    save("flip", chain(envelope(sweep(300, 1000, 0.18, "triangle"), attack=0.01, release=0.08),
                       envelope(sweep(1000, 400, 0.2, "triangle"), attack=0.01, release=0.12)), 0.6)
    # Soda: a fizzing pour, a slurp.
    pour = mix(vibrato(noise(1.75, seed=11, smooth=0.75), rate=9, depth=0.5),
               gain(vibrato(sweep(250, 600, 1.75, "sine"), rate=5, depth=0.4), 0.4))
    save("fill", envelope(pour, attack=0.1, release=0.3), 0.6)
    slurp = chain(envelope(vibrato(sweep(500, 300, 0.4, "sine"), rate=18, depth=0.8), attack=0.02, release=0.1),
                  silence(0.08),
                  envelope(vibrato(sweep(520, 280, 0.45, "sine"), rate=20, depth=0.8), attack=0.02, release=0.12),
                  silence(0.06), blip(700, 0.12))
    save("drink", slurp, 0.7)
    # The unicorn.
    save("bite", chain(envelope(noise(0.07, seed=13, smooth=0.3), attack=0.001, release=0.05), silence(0.06),
                       envelope(noise(0.06, seed=14, smooth=0.4), attack=0.001, release=0.05)), 0.8)
    save("happy", chain(notes([note("C5"), note("E5"), note("G5")], 0.1, "triangle"),
                        envelope(vibrato(tone(note("C6"), 0.35, "triangle"), rate=7, depth=0.4), attack=0.01,
                                 release=0.25)), 0.7)
    save("full", chain(envelope(vibrato(sweep(180, 120, 0.45, "square"), rate=14, depth=0.6), attack=0.02,
                                release=0.2), silence(0.05), blip(523, 0.12, "triangle")), 0.6)
    save("butter", mix(envelope(noise(0.5, seed=17, smooth=0.2), attack=0.02, release=0.3),
                       gain(blip(660, 0.2, "sine"), 0.5)), 0.5)
    # Dress-up.
    save("fit", notes([note("E6"), note("G6"), note("C7")], 0.07, "sine"), 0.6)
    save("return", envelope(vibrato(sweep(700, 250, 0.35, "triangle"), rate=12, depth=0.5), attack=0.005,
                            release=0.2), 0.6)
    save("remove", chain(envelope(sweep(900, 400, 0.08, "sine"), attack=0.002, release=0.05), blip(300, 0.08)), 0.6)
    giggle = chain(*[chain(envelope(sweep(900 + 60 * k, 700 + 60 * k, 0.09, "triangle"), attack=0.005, release=0.05),
                           silence(0.04)) for k in range(6)])
    save("laugh", giggle, 0.7)
    # The bath's tools, made to loop.
    save("sponge", vibrato(noise(1.0, seed=19, smooth=0.55), rate=4, depth=0.7), 0.4)
    save("water", mix(noise(1.0, seed=23, smooth=0.3), gain(vibrato(noise(1.0, seed=29, smooth=0.9), rate=3), 0.6)),
         0.4)
    save("dryer", mix(gain(noise(1.0, seed=31, smooth=0.5), 0.6), gain(tone(110, 1.0, "saw"), 0.2)), 0.4)


if __name__ == "__main__":
    main()
