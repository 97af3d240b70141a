#!/usr/bin/env python3
"""Regenerates the placeholder music tracks 1 to 6 under assets/sounds/music/.

Each track is a short loop (four bars) of a soft tune over a bass line and a
light beat, synthesised here and encoded as OGG by oggenc (Debian package
vorbis-tools; only needed to make the files, the game plays the committed ones).
The loop is seamless: every note fades out before its slot ends and the track
lasts exactly its bars, so the end joins the start.
"""
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "assets", "sounds", "music")

# Semitones above A4 (440 Hz) of the note names used below.
NOTES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def freq(name):
    """'C5', 'F#4', 'Bb3' -> Hz."""
    letter, rest = name[0], name[1:]
    shift = 0
    if rest.startswith("#"):
        shift, rest = 1, rest[1:]
    elif rest.startswith("b"):
        shift, rest = -1, rest[1:]
    semis = NOTES[letter] + shift + (int(rest) - 4) * 12
    return 440.0 * 2 ** (semis / 12)


# Each track: tempo (beats a minute), timbre, melody as (note or None, beats),
# bass roots one a bar, and whether a soft beat plays. Four bars of four beats.
TRACKS = {
    1: dict(bpm=112, tone="bell", beat=True,
            melody=[("C5", 1), ("E5", 1), ("G5", 1), ("E5", 1), ("F5", 1), ("A5", 1), ("G5", 2),
                    ("E5", 1), ("D5", 1), ("C5", 1), ("D5", 1), ("E5", 2), ("C5", 2)],
            bass=["C3", "F3", "C3", "G3"]),
    2: dict(bpm=96, tone="flute", beat=False,
            melody=[("G4", 2), ("A4", 1), ("B4", 1), ("D5", 2), ("B4", 2),
                    ("C5", 1), ("B4", 1), ("A4", 2), ("G4", 4)],
            bass=["G2", "D3", "C3", "G2"]),
    3: dict(bpm=104, tone="bell", beat=True,
            melody=[("E5", 1), ("G5", 1), ("A5", 2), ("G5", 1), ("E5", 1), ("D5", 2),
                    ("C5", 1), ("D5", 1), ("E5", 1), ("G5", 1), ("E5", 4)],
            bass=["C3", "A2", "F2", "G2"]),
    4: dict(bpm=126, tone="pluck", beat=True,
            melody=[("A4", 0.5), ("C5", 0.5), ("E5", 1), ("C5", 1), ("A4", 1),
                    ("G4", 0.5), ("B4", 0.5), ("D5", 1), ("B4", 1), ("G4", 1),
                    ("F4", 1), ("A4", 1), ("C5", 1), ("A4", 1), ("E4", 2), (None, 2)],
            bass=["A2", "G2", "F2", "E2"]),
    5: dict(bpm=118, tone="pluck", beat=True,
            melody=[("D5", 1), ("F#5", 1), ("A5", 1), ("F#5", 1), ("G5", 1), ("E5", 1), ("C#5", 2),
                    ("D5", 1), ("E5", 1), ("F#5", 1), ("E5", 1), ("D5", 4)],
            bass=["D3", "E3", "A2", "D3"]),
    6: dict(bpm=88, tone="flute", beat=False,
            melody=[("F4", 1), ("A4", 1), ("C5", 2), ("Bb4", 1), ("A4", 1), ("G4", 2),
                    ("A4", 1), ("C5", 1), ("F5", 2), ("C5", 4)],
            bass=["F2", "Bb2", "C3", "F2"]),
}


def voice(tone, f, t, length):
    """One sample of a note of length seconds at time t into it."""
    attack = min(0.02, length / 4)
    env = min(1.0, t / attack) if attack > 0 else 1.0
    if tone == "bell":
        env *= math.exp(-3.0 * t)
        s = math.sin(2 * math.pi * f * t) + 0.3 * math.sin(2 * math.pi * 2 * f * t)
    elif tone == "pluck":
        env *= math.exp(-5.0 * t)
        s = math.sin(2 * math.pi * f * t) + 0.2 * math.sin(2 * math.pi * 3 * f * t)
    else:  # flute: steady with a little vibrato
        s = math.sin(2 * math.pi * f * t + 0.3 * math.sin(2 * math.pi * 5 * t))
    # Every note is silent at its end, so the loop joins without a click.
    release = min(0.06, length / 3)
    if t > length - release:
        env *= max(0.0, (length - t) / release)
    return env * s


def render(tune):
    beat = 60.0 / tune["bpm"]
    total = int(round(16 * beat * RATE))
    mix = [0.0] * total

    def add(start, length, tone, f, gain):
        first = int(start * RATE)
        n = min(int(length * RATE), total - first)
        for i in range(n):
            mix[first + i] += gain * voice(tone, f, i / RATE, length)

    at = 0.0
    for note, beats in tune["melody"]:
        if note:
            add(at * beat, beats * beat, tune["tone"], freq(note), 0.28)
        at += beats
    assert abs(at - 16) < 1e-9, "a melody must fill four bars"
    for bar, root in enumerate(tune["bass"]):
        for half in range(2):
            add((bar * 4 + half * 2) * beat, 2 * beat, "flute", freq(root), 0.16)
    if tune["beat"]:
        rng = random.Random(7)
        for b in range(16):
            first, n = int(b * beat * RATE), int(0.05 * RATE)
            for i in range(n):
                mix[first + i] += 0.05 * (rng.random() * 2 - 1) * (1 - i / n)
    peak = max(abs(x) for x in mix) or 1.0
    return [x * 0.8 / peak for x in mix]


def main():
    if not shutil.which("oggenc"):
        sys.exit("make_music: install vorbis-tools first (apt-get install vorbis-tools)")
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for number, tune in TRACKS.items():
            wav = os.path.join(tmp, "track%d.wav" % number)
            with wave.open(wav, "wb") as w:
                w.setnchannels(1)
                w.setsampwidth(2)
                w.setframerate(RATE)
                w.writeframes(b"".join(struct.pack("<h", int(x * 32767)) for x in render(tune)))
            out = os.path.join(OUT, "track%d.ogg" % number)
            # A fixed stream serial keeps the files identical from one run to the next.
            subprocess.run(["oggenc", "-Q", "-q", "2", "--serial", "1", "-o", out, wav], check=True)
            print(out)


if __name__ == "__main__":
    main()
