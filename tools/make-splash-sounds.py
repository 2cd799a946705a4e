#!/usr/bin/env python3
"""Writes assets/sounds/splash1.wav, splash2.wav and splash3.wav: a paddle dipping into water, three takes (mono,
16-bit, 22050 Hz). Each is a burst of filtered noise that swells in a few milliseconds and dies away, over a low
gulp; the generator is seeded, so the files come out the same on every run."""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds")
# take -> (seconds, decay per second, noise smoothing 0..1, gulp pitch in Hz)
TAKES = {1: (0.45, 9.0, 0.55, 140.0), 2: (0.55, 7.5, 0.65, 115.0), 3: (0.4, 11.0, 0.45, 165.0)}


def samples(seconds, decay, smoothing, gulp, rng):
    low = 0.0
    for i in range(int(RATE * seconds)):
        t = i / RATE
        envelope = min(1.0, t / 0.012) * math.exp(-decay * t)
        low = smoothing * low + (1 - smoothing) * rng.uniform(-1, 1)
        body = 0.35 * math.sin(2 * math.pi * gulp * (1 - 0.6 * t) * t) * math.exp(-14 * t)
        yield 0.55 * envelope * low + body


if __name__ == "__main__":
    for take, (seconds, decay, smoothing, gulp) in TAKES.items():
        rng = random.Random(take)
        with wave.open(os.path.join(OUT, f"splash{take}.wav"), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", int(32767 * max(-1.0, min(1.0, v))))
                                   for v in samples(seconds, decay, smoothing, gulp, rng)))
