#!/usr/bin/env python3
"""Makes the shower's sounds into assets/sounds/shower/: the three tools' loops
(the sponge's squeaky scrub, the hose's water, the hair dryer's hum) and the
twinkle of the shining unicorn.

usage: tools/sounds/shower.py   (from anywhere; writes next to this repository's assets)
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from synth import *  # noqa: E402,F401,F403

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sounds", "shower")


def save(name, samples, peak=0.8):
    write_wav(os.path.join(OUT, name + ".wav"), normalize(samples, peak))


def loop_fade(samples, seconds=0.02):
    """Soft ends, so a loop restarts without a click."""
    n = max(1, int(seconds * RATE))
    out = list(samples)
    for i in range(n):
        g = i / n
        out[i] *= g
        out[-1 - i] *= g
    return out


def squeaks(seconds, every):
    """Rubber squeaks, one every `every` seconds, over soft foam."""
    parts = []
    t = 0.0
    k = 0
    while t + every <= seconds + 1e-6:
        up = 700 + 90 * (k % 3)
        parts.append(envelope(sweep(up, up * 1.5, every * 0.5, "triangle"), attack=0.01, release=every * 0.3))
        parts.append(silence(every * 0.5))
        t += every
        k += 1
    return chain(*parts)


def main():
    # The sponge: squeaks on a bubbly hiss, one second that loops.
    save("scrub", loop_fade(mix(gain(squeaks(1.0, 0.25), 0.5), gain(vibrato(noise(1.0, seed=41, smooth=0.6), 8, 0.8), 0.5))),
         0.45)
    # The hose: a steady spray with a gurgle under it.
    spray = noise(1.0, seed=43, smooth=0.2)
    gurgle = vibrato(noise(1.0, seed=47, smooth=0.92), rate=5, depth=0.8)
    save("water", loop_fade(mix(gain(spray, 0.7), gurgle)), 0.4)
    # The dryer: a fan's hum and its rushing air.
    hum = mix(gain(tone(130, 1.0, "triangle"), 0.5), gain(tone(260, 1.0, "sine"), 0.2))
    save("dryer", loop_fade(mix(gain(noise(1.0, seed=53, smooth=0.45), 0.6), hum)), 0.4)
    # The shine: a rising run of bell-like notes.
    run = notes([note("C6"), note("E6"), note("G6")], 0.09, "sine")
    last = envelope(mix(tone(note("C7"), 0.45, "sine"), gain(tone(note("C7") * 2, 0.45, "sine"), 0.3)), attack=0.003,
                    release=0.4)
    save("shine", chain(run, last), 0.7)


if __name__ == "__main__":
    main()
