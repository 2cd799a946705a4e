#!/usr/bin/env python3
"""Writes the two music loops into assets/sounds/ as OGG Vorbis (mono, 22050 Hz): music-menu.ogg, a calm
minor-key piece of pad, arpeggio, bass and a soft beat (28 bars at 100 beats a minute, 67.2 s), and
music-tension.ogg, a level's driving loop over a pulsing bass in D minor (36 bars at 132.3 beats a minute,
65.3 s). Each is rendered into a ring exactly one loop long, so the notes still sounding at the end carry on
at the start: the loop repeats without a seam. Needs oggenc (Debian: vorbis-tools); the stream serial is fixed,
so a run gives the same bytes with the same vorbis-tools. An argument writes into that folder instead."""
import math
import os
import subprocess
import tempfile

from synth import RATE, TAU, frames, highpass, lowpass, need, noise, out_dir, write_wav

DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds")
TABLE = 2048


def wavetable(partials):
    t = [sum(w * math.sin(TAU * k * i / TABLE) for k, w in partials) for i in range(TABLE)]
    top = max(abs(v) for v in t)
    return [v / top for v in t]


PAD = wavetable([(1, 1.0), (2, 0.5), (3, 0.3), (4, 0.18), (5, 0.1)])
PLUCK = wavetable([(1, 1.0), (2, 0.35), (3, 0.15), (5, 0.05)])
BASS = wavetable([(1, 1.0), (2, 0.6), (3, 0.2)])
LEAD = wavetable([(1, 1.0), (3, 0.25), (5, 0.08)])


def hz(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


class Ring:
    """One loop of samples; what runs past the end wraps to the start."""

    def __init__(self, n):
        self.x = [0.0] * n

    def note(self, at, seconds, midi, table, amp, attack=0.01, release=0.1, fall=0.0, detune=0.0):
        n, a, r = frames(seconds), max(1, frames(attack)), max(1, frames(release))
        length = len(self.x)
        keep = math.exp(-fall / RATE)
        for d in ((0.0,) if not detune else (-detune, detune)):
            inc = hz(midi + d) * TABLE / RATE
            level, phase, start = amp / (1 if not detune else 2), 0.0, at
            for i in range(n + r):
                env = min(1.0, i / a) * (1.0 if i < n else 1.0 - (i - n) / r)
                self.x[(start + i) % length] += level * env * table[int(phase) % TABLE]
                phase += inc
                level *= keep

    def hit(self, at, samples, amp):
        length = len(self.x)
        for i, v in enumerate(samples):
            self.x[(at + i) % length] += amp * v


def kick():
    n = frames(0.3)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        phase += TAU * (45 + 90 * math.exp(-t * 35)) / RATE
        out.append(math.sin(phase) * math.exp(-t * 12))
    return out


def hat(seed):
    n = frames(0.06)
    return [v * math.exp(-i / RATE * 70) for i, v in enumerate(highpass(noise(n, seed), 6000))]


def snare(seed):
    n = frames(0.2)
    body = lowpass(noise(n, seed), 3500)
    return [(0.8 * v + 0.4 * math.sin(TAU * 190 * i / RATE)) * math.exp(-i / RATE * 18) for i, v in enumerate(body)]


def chord(root, minor):
    return [root, root + (3 if minor else 4), root + 7]


def menu():
    beat = 13230  # 100 beats a minute at 22050 Hz
    bars, bar = 28, 4 * beat
    ring = Ring(bars * bar)
    b = beat / RATE
    progression = [(57, True), (53, False), (48, False), (55, False)]  # A minor, F, C, G
    melody = [76, 74, 72, 71, 72, 74, 76, 79, 77, 76, 74, 72, 71, 72, 74, 72]
    k = kick()
    for n in range(bars):
        root, minor = progression[n % 4]
        at = n * bar
        for m in chord(root, minor):
            ring.note(at, 4 * b, m, PAD, 0.09, attack=0.6, release=0.8, detune=0.08)
        if n >= 2:
            arp = chord(root + 12, minor) + [root + 24]
            for s in range(8):
                ring.note(at + s * beat // 2, b * 0.45, arp[s % 4], PLUCK, 0.08, attack=0.004, release=0.15,
                          fall=5.0)
        if 6 <= n < 26:
            ring.note(at, b * 1.8, root - 12, BASS, 0.22, release=0.2, fall=0.8)
            ring.note(at + 2 * beat, b * 1.8, root - 12 + (7 if n % 2 else 0), BASS, 0.2, release=0.2, fall=0.8)
        if 10 <= n < 26:
            for s in (0, 2):
                ring.hit(at + s * beat, k, 0.35)
        if 14 <= n < 26:
            for s in range(2):
                ring.note(at + s * 2 * beat, b * 1.9, melody[(2 * n + s) % 16], LEAD, 0.08, attack=0.03,
                          release=0.3, fall=0.4)
    return ring.x


def tension():
    beat = 10000  # 132.3 beats a minute
    bars, bar = 36, 4 * beat
    ring = Ring(bars * bar)
    b = beat / RATE
    progression = [(50, True), (46, False), (43, True), (45, False)]  # D minor, B flat, G minor, A
    k, hats, sn = kick(), [hat(200 + i) for i in range(4)], snare(300)
    stab = [74, 77, 76, 73]
    for n in range(bars):
        root, minor = progression[(n // 2) % 4]
        at = n * bar
        for s in range(16):  # the pulse: sixteenths on the root, octave jumps on the off-beats
            ring.note(at + s * beat // 4, b * 0.22, root - 12 + (12 if s % 4 == 2 else 0), BASS, 0.16,
                      attack=0.003, release=0.04, fall=9.0)
        for m in chord(root, minor):
            ring.note(at, 4 * b, m, PAD, 0.05, attack=0.3, release=0.4, detune=0.12)
        if n >= 4:
            for s in range(8):
                ring.hit(at + s * beat // 2, hats[s % 4], 0.12 if s % 2 else 0.2)
        if n >= 8 and n % 16 < 14:
            for s in (0, 2):
                ring.hit(at + s * beat, k, 0.4)
            for s in (1, 3):
                ring.hit(at + s * beat, sn, 0.25)
        if n >= 12 and n % 2 == 1:
            ring.note(at + 3 * beat, b * 0.5, stab[(n // 2) % 4], LEAD, 0.1, attack=0.005, release=0.1, fall=4.0)
    return ring.x


def finish(x):
    top = max(abs(v) for v in x)
    return [math.tanh(1.4 * v / top) / math.tanh(1.4) * 0.85 for v in x]


def encode(x, target, serial):
    oggenc = need("oggenc", "vorbis-tools")
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "loop.wav")
        write_wav(wav, x)
        subprocess.run([oggenc, "--quiet", "-q", "3", "--serial", str(serial), "-o", target, wav], check=True)


if __name__ == "__main__":
    folder = out_dir(DIR)
    need("oggenc", "vorbis-tools")
    encode(finish(menu()), os.path.join(folder, "music-menu.ogg"), 1)
    encode(finish(tension()), os.path.join(folder, "music-tension.ogg"), 2)
