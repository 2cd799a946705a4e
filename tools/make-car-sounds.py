#!/usr/bin/env python3
"""Writes the player's car sounds under assets/sounds/ (mono, 16-bit, 22050 Hz): car-engine.wav, an engine's
firing note at idle (whole cycles, so it loops without a click; the car raises its pitch with the revs),
car-tyres.wav, a tyre squeal (a wavering band of tones, looped; its volume follows how much the wheels slide),
car-door.wav, a door's thump, and car-lockpick.wav, the clicks of a lock giving way."""
import math
import os
import random
import struct
import wave

RATE = 22050
DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds")


def engine(t):
    f = 45.0  # firing pulses at idle; 0.4 s holds 18 whole cycles
    v = sum(w * math.sin(2 * math.pi * f * k * t) for k, w in ((1, 1.0), (2, 0.6), (3, 0.35), (4, 0.2), (6, 0.1)))
    return 0.25 * v


def tyres(t):
    wobble = 1 + 0.02 * math.sin(2 * math.pi * 5 * t)  # 0.4 s: two whole wobbles
    return 0.18 * sum(math.sin(2 * math.pi * f * wobble * t) for f in (1100.0, 1650.0, 2200.0)) / 3


def door(t, rng):
    return 0.7 * math.exp(-t * 18) * (math.sin(2 * math.pi * 70 * t) + 0.4 * (rng.random() * 2 - 1))


def lockpick(t, rng):
    v = 0.0
    for at in (0.0, 0.12, 0.2, 0.34):
        if t >= at:
            v += math.exp(-(t - at) * 120) * (rng.random() * 2 - 1)
    return 0.6 * v


def write(name, seconds, fn):
    with wave.open(os.path.join(DIR, name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        frames = (int(32767 * max(-1.0, min(1.0, fn(i / RATE)))) for i in range(int(RATE * seconds)))
        w.writeframes(b"".join(struct.pack("<h", s) for s in frames))


if __name__ == "__main__":
    rng = random.Random(7)
    write("car-engine.wav", 0.4, engine)
    write("car-tyres.wav", 0.4, tyres)
    write("car-door.wav", 0.35, lambda t: door(t, rng))
    write("car-lockpick.wav", 0.45, lambda t: lockpick(t, rng))
