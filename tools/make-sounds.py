#!/usr/bin/env python3
"""Writes the game's sound effects into assets/sounds/ (mono, 16-bit, 22050 Hz WAV), each from seeded noise and
tones (tools/synth.py): the weapons' shots, the blows, footsteps on two surfaces, fire, a big splash, the
interface's clicks and the thunder. The car and paddle sounds have their own scripts (make-car-sounds.py,
make-splash-sounds.py, make-horn-sound.py); explosion.wav is kept as it is. Loops (flame, fire) end where they
begin. Run it again after changing a sound here; an argument writes into that folder instead."""
import math
import os

from synth import (RATE, TAU, bandpass, decay, fade_out, frames, highpass, lowpass, mix, mul, noise, normalise,
                   out_dir, soft_clip, tone, write_wav)

DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds")


def thump(n, start_hz, end_hz, rate):
    """A falling sine, the body of a blow or a blast."""
    sweep = lambda t: end_hz + (start_hz - end_hz) * math.exp(-t * 30)
    return mul(tone(n, sweep), decay(n, rate, attack=0.001))


def crack(n, seed, hz, rate):
    return mul(highpass(noise(n, seed), hz), decay(n, rate, attack=0.0005))


def shot(seconds, seed, crack_hz, crack_rate, body_hz, body_rate, tail_rate, drive):
    n = frames(seconds)
    tail = mul(lowpass(noise(n, seed + 1), 1200), decay(n, tail_rate, attack=0.003))
    x = mix((0.9, crack(n, seed, crack_hz, crack_rate)), (0.8, thump(n, body_hz, body_hz * 0.35, body_rate)),
            (0.5, tail))
    return fade_out(normalise(soft_clip(x, drive), 0.9), 0.05)


def rocket():
    n = frames(1.1)
    sweep = [400 + 3200 * min(1.0, i / n * 2.5) for i in range(n)]
    whoosh = mul(lowpass(noise(n, 31), sweep), decay(n, 3.0, attack=0.06))
    return fade_out(normalise(mix((1.0, whoosh), (0.9, thump(n, 140, 45, 14)), (0.4, crack(n, 32, 2500, 50))), 0.9),
                    0.2)


def blast(seconds, seed, rumble_hz, rate):
    n = frames(seconds)
    rumble = mul(lowpass(lowpass(noise(n, seed), rumble_hz), rumble_hz * 1.5), decay(n, rate, attack=0.004))
    x = mix((1.0, normalise(rumble, 1.0)), (0.8, thump(n, 90, 28, 4)), (0.6, crack(n, seed + 1, 1500, 25)))
    return fade_out(normalise(soft_clip(x, 2.5), 0.95), 0.3)


def loop(x, overlap):
    """The first `overlap` seconds crossfaded with what follows the end, so the sound repeats without a seam."""
    ov = frames(overlap)
    n = len(x) - ov
    out = x[:n]
    for i in range(ov):
        a = math.sin(0.5 * math.pi * i / ov)
        out[i] = x[i] * a + x[n + i] * math.cos(0.5 * math.pi * i / ov)
    return out


def flame():
    n = frames(1.4)
    wobble = [900 + 350 * math.sin(TAU * 3 * i / RATE) for i in range(n)]
    roar = mix((1.0, lowpass(noise(n, 41), wobble)), (0.25, highpass(noise(n, 42), 3000)))
    return normalise(loop(roar, 0.4), 0.6)


def fire():
    n = frames(2.5)
    rumble = normalise(lowpass(lowpass(noise(n, 51), 350), 500), 0.5)
    crackles = [0.0] * n
    pops = noise(60, 52)
    for k, p in enumerate(pops):
        at = int((k + 0.5 + 0.4 * p) / len(pops) * (n - frames(0.05)))
        click = crack(frames(0.04), 53 + k, 2500, 160)
        for i, v in enumerate(click):
            crackles[at + i] += (0.5 + 0.5 * abs(p)) * v
    return normalise(loop(mix((1.0, rumble), (0.8, crackles)), 0.5), 0.6)


def blow(seconds, seed, body_hz, smack_hz, rate):
    n = frames(seconds)
    smack = mul(lowpass(noise(n, seed), smack_hz), decay(n, rate * 1.4, attack=0.001))
    return fade_out(normalise(mix((1.0, thump(n, body_hz, body_hz * 0.4, rate)), (0.8, smack)), 0.85), 0.03)


def swing():
    n = frames(0.35)
    bell = [math.sin(math.pi * i / n) ** 2 for i in range(n)]
    sweep = [1200 + 2500 * math.sin(math.pi * i / n) for i in range(n)]
    return normalise(mul(lowpass(highpass(noise(n, 61), 500), sweep), bell), 0.7)


def ring():
    n = frames(0.7)
    partials = [(1.0, 1320), (0.6, 2870), (0.35, 4410), (0.2, 5990)]
    metal = mix(*[(w, mul(tone(n, lambda t, f=f: f), decay(n, 6 + f / 600))) for w, f in partials])
    return fade_out(normalise(mix((1.0, metal), (0.7, crack(n, 62, 3000, 90))), 0.8), 0.1)


def step(seed, hard):
    n = frames(0.18)
    if hard:
        x = mix((0.8, crack(n, seed, 1800, 70)), (1.0, thump(n, 110, 70, 45)))
    else:
        x = mul(bandpass(noise(n, seed), 1500, 5000), decay(n, 22, attack=0.012))
    return fade_out(normalise(x, 0.6), 0.03)


def big_splash():
    n = frames(1.1)
    wash = mul(lowpass(noise(n, 71), [2500 - 1800 * i / n for i in range(n)]), decay(n, 3.5, attack=0.02))
    gulp = mul(tone(n, lambda t: 90 + 60 * math.exp(-t * 6)), decay(n, 9))
    drops = mul(highpass(noise(n, 72), 4000), decay(n, 6, attack=0.05))
    return fade_out(normalise(mix((1.0, wash), (0.6, gulp), (0.3, drops)), 0.85), 0.2)


def blip(notes, gap, peak):
    """UI tones: (Hz, seconds) each, a soft triangle with a quick decay."""
    tri = lambda p: 2 / math.pi * math.asin(math.sin(p))
    parts, at = [], 0.0
    for hz, seconds in notes:
        n = frames(seconds)
        parts.append((1.0, delay_to(mul(tone(n, lambda t, f=hz: f, tri), decay(n, 3 / seconds, attack=0.003)), at)))
        at += gap
    return normalise(mix(*parts), peak)


def delay_to(x, seconds):
    return [0.0] * frames(seconds) + x


def thunder():
    n = frames(4.5)
    slow = lowpass(lowpass(noise(n, 81), 3), 3)
    rolls = normalise([abs(v) for v in slow], 1.0)
    rumble = mul(lowpass(lowpass(noise(n, 82), 160), 220), rolls, decay(n, 0.9, attack=0.15))
    x = mix((1.0, normalise(rumble, 1.0)), (0.7, crack(n, 83, 800, 6)))
    return fade_out(normalise(soft_clip(x, 1.8), 0.9), 0.8)


def clicks(times, seconds, seed):
    n = frames(seconds)
    out = [0.0] * n
    for k, at in enumerate(times):
        c = mix((1.0, crack(frames(0.06), seed + k, 2000, 120)),
                (0.5, mul(tone(frames(0.06), lambda t: 2400 + 600 * k), decay(frames(0.06), 80))))
        for i, v in enumerate(c):
            out[frames(at) + i] += v
    return normalise(out, 0.7)


SOUNDS = {
    "pistol.wav": lambda: shot(0.35, 1, 900, 38, 160, 28, 14, 2.0),
    "rifle.wav": lambda: shot(0.45, 3, 700, 30, 130, 22, 9, 2.4),
    "shotgun.wav": lambda: shot(0.75, 5, 400, 18, 95, 12, 5, 3.0),
    "rocket-launch.wav": rocket,
    "grenade.wav": lambda: blast(1.8, 21, 380, 2.6),
    "explosion-far.wav": lambda: blast(2.4, 23, 200, 1.8),
    "flame-loop.wav": flame,
    "fire-loop.wav": fire,
    "punch1.wav": lambda: blow(0.25, 11, 130, 1800, 28),
    "punch2.wav": lambda: blow(0.25, 13, 105, 1400, 24),
    "hit-body.wav": lambda: blow(0.3, 15, 80, 900, 18),
    "blade-swing.wav": swing,
    "blade-hit.wav": ring,
    "step-concrete1.wav": lambda: step(91, True),
    "step-concrete2.wav": lambda: step(92, True),
    "step-grass1.wav": lambda: step(93, False),
    "step-grass2.wav": lambda: step(94, False),
    "splash-big.wav": big_splash,
    "ui-click.wav": lambda: blip([(1800, 0.04)], 0, 0.5),
    "ui-confirm.wav": lambda: blip([(660, 0.12), (990, 0.18)], 0.08, 0.55),
    "ui-back.wav": lambda: blip([(740, 0.1), (494, 0.16)], 0.07, 0.5),
    "thunder.wav": thunder,
    "reload.wav": lambda: clicks([0.0, 0.28, 0.36], 0.5, 101),
    "weapon-draw.wav": lambda: clicks([0.12], 0.25, 111),
}

if __name__ == "__main__":
    folder = out_dir(DIR)
    for name, make in SOUNDS.items():
        write_wav(os.path.join(folder, name), make())
