"""The small synthesiser behind tools/make-sounds.py and tools/make-music.py: seeded noise, one-pole filters,
enveloped tones and a mono 16-bit WAV writer. Everything is plain Python and seeded, so a run writes the same
bytes every time."""
import math
import os
import random
import shutil
import struct
import sys
import wave

RATE = 22050
TAU = 2 * math.pi


def frames(seconds):
    return int(round(seconds * RATE))


def noise(n, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def lowpass(x, hz):
    """One-pole low-pass: keeps what is below `hz` (a list of cut-offs, one a sample, sweeps it)."""
    out, y = [], 0.0
    for i, v in enumerate(x):
        c = hz[i] if isinstance(hz, list) else hz
        a = 1.0 - math.exp(-TAU * c / RATE)
        y += a * (v - y)
        out.append(y)
    return out


def highpass(x, hz):
    low = lowpass(x, hz)
    return [a - b for a, b in zip(x, low)]


def bandpass(x, low_hz, high_hz):
    return lowpass(highpass(x, low_hz), high_hz)


def decay(n, rate, attack=0.002):
    """An envelope that rises in `attack` seconds and then falls by e every 1/rate seconds."""
    a = max(1, frames(attack))
    return [min(1.0, i / a) * math.exp(-rate * i / RATE) for i in range(n)]


def tone(n, hz_at, shape=math.sin):
    """A tone whose pitch follows hz_at(t) (a function of seconds), phase kept continuous."""
    out, phase = [], 0.0
    for i in range(n):
        phase += TAU * hz_at(i / RATE) / RATE
        out.append(shape(phase))
    return out


def mul(*parts):
    return [math.prod(vs) for vs in zip(*parts)]


def mix(*parts):
    """Adds (weight, samples) pairs; the result is as long as the longest."""
    n = max(len(p) for _, p in parts)
    out = [0.0] * n
    for w, p in parts:
        for i, v in enumerate(p):
            out[i] += w * v
    return out


def delay(x, seconds, n=None):
    d = [0.0] * frames(seconds) + list(x)
    return d[:n] if n else d


def normalise(x, peak):
    top = max(abs(v) for v in x) or 1.0
    return [v * peak / top for v in x]


def soft_clip(x, drive):
    return [math.tanh(drive * v) / math.tanh(drive) for v in x]


def fade_out(x, seconds):
    n = min(len(x), frames(seconds))
    out = list(x)
    for i in range(n):
        out[len(x) - n + i] *= 1.0 - (i + 1) / n
    return out


def pcm16(x):
    return b"".join(struct.pack("<h", int(round(32767 * max(-1.0, min(1.0, v))))) for v in x)


def write_wav(path, x, channels=1):
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm16(x))


def need(tool, package):
    """The path of a command-line tool, or a stop that names the Debian package to install."""
    found = shutil.which(tool)
    if not found:
        sys.exit(f"{os.path.basename(sys.argv[0])}: '{tool}' not found: install it with "
                 f"'apt-get install {package}'")
    return found


def out_dir(default):
    """The output folder: the first argument when given (the rerun check writes into a temporary one)."""
    path = sys.argv[1] if len(sys.argv) > 1 else default
    os.makedirs(path, exist_ok=True)
    return path
