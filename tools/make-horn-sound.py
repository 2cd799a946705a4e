#!/usr/bin/env python3
"""Writes assets/sounds/horn.wav: a car horn, two reedy tones a major third apart (mono, 16-bit, 22050 Hz), made
to loop while a traffic car waits for someone in front of it. Whole cycles of both tones fit the clip, so the
loop has no click."""
import math
import os
import struct
import wave

RATE = 22050
SECONDS = 0.4  # 176 and 220 cycles of the two tones
TONES = (440.0, 550.0)
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds", "horn.wav")


def sample(t):
    # A few odd harmonics give the reed; held well under full scale.
    v = 0.0
    for f in TONES:
        for k, weight in ((1, 1.0), (3, 0.33), (5, 0.15)):
            v += weight * math.sin(2 * math.pi * f * k * t)
    return 0.22 * v / len(TONES)


if __name__ == "__main__":
    frames = int(RATE * SECONDS)
    with wave.open(OUT, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(32767 * max(-1.0, min(1.0, sample(i / RATE))))) for i in range(frames)))
