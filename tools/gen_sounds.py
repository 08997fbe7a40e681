#!/usr/bin/env python3
"""Synthesises the game's sound effects as 16-bit mono WAV files.

Only the standard library is used, so it runs on a fresh machine. The output is deterministic
(fixed seeds): running it again rewrites identical files.

    tools/gen_sounds.py [--out resources/Sounds]
"""
import argparse
import math
import os
import random
import struct
import wave

RATE = 22050
TAU = 2 * math.pi


# ---------------------------------------------------------------- building blocks

def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix_into(dst, src, at=0.0, gain=1.0):
    start = int(at * RATE)
    need = start + len(src)
    if need > len(dst):
        dst.extend([0.0] * (need - len(dst)))
    for i, s in enumerate(src):
        dst[start + i] += s * gain
    return dst


def envelope(n, attack, decay):
    """Linear attack then exponential decay (decay = time constant in seconds)."""
    a = max(1, int(attack * RATE))
    out = []
    for i in range(n):
        t = i / RATE
        env = (i / a) if i < a else math.exp(-(t - attack) / decay)
        out.append(env)
    return out


def noise(rng, seconds):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(seconds * RATE))]


def lowpass(x, cutoff):
    k = 1.0 - math.exp(-TAU * cutoff / RATE)
    y, out = 0.0, []
    for s in x:
        y += k * (s - y)
        out.append(y)
    return out


def highpass(x, cutoff):
    low = lowpass(x, cutoff)
    return [s - l for s, l in zip(x, low)]


def bandpass(x, centre, q):
    """Two-pole resonator (constant peak gain), for modes of wood, clay and throats."""
    w = TAU * centre / RATE
    alpha = math.sin(w) / (2 * q)
    b0, b2 = alpha, -alpha
    a0, a1, a2 = 1 + alpha, -2 * math.cos(w), 1 - alpha
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for s in x:
        y = (b0 * s + b2 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1, y2, y1 = x1, s, y1, y
        out.append(y)
    return out


def sweep_sine(seconds, f0, f1, curve=4.0, phase=0.0):
    """A sine whose pitch falls (or rises) exponentially from f0 to f1."""
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / n
        f = f1 + (f0 - f1) * math.exp(-curve * t)
        phase += TAU * f / RATE
        out.append(math.sin(phase))
    return out


def shape(x, env):
    return [s * e for s, e in zip(x, env)]


def soft_clip(x, drive):
    return [math.tanh(s * drive) for s in x]


def finish(x, peak=0.89, fade=0.012):
    """Normalise to a common peak and fade the tail so no clip ends with a click."""
    top = max(1e-9, max(abs(s) for s in x))
    x = [s * peak / top for s in x]
    f = int(fade * RATE)
    for i in range(min(f, len(x))):
        x[len(x) - 1 - i] *= i / f
    return x


# ---------------------------------------------------------------- the sounds

def kick_thud(rng, v):
    """A boot into a body: a falling low thump with a dull slap on top."""
    length = 0.22 + 0.04 * v
    body = shape(sweep_sine(length, 150 + 25 * v, 45 + 5 * v, curve=9), envelope(int(length * RATE), 0.002, 0.07))
    slap = shape(lowpass(noise(rng, 0.05), 1800 + 500 * v), envelope(int(0.05 * RATE), 0.001, 0.012))
    out = mix_into(list(body), slap, 0.0, 0.6)
    return finish(soft_clip(out, 1.8))


def door_bang(rng, v):
    """A wooden door kicked in: a hard knock ringing through a few panel modes, then a rattle."""
    length = 0.5 + 0.05 * v
    hit = shape(noise(rng, length), envelope(int(length * RATE), 0.001, 0.03))
    out = silence(length)
    for f, q, g in ((95 + 10 * v, 5, 1.0), (210 + 15 * v, 8, 0.7), (430 + 30 * v, 10, 0.45), (870, 12, 0.25)):
        mix_into(out, bandpass(hit, f, q), 0.0, g * 6)
    thump = shape(sweep_sine(0.18, 110, 50, curve=6), envelope(int(0.18 * RATE), 0.001, 0.05))
    mix_into(out, thump, 0.0, 0.8)
    for k in range(3 + v):  # the frame rattling as the door swings
        at = 0.09 + k * (0.05 + 0.01 * rng.random())
        tick = shape(bandpass(noise(rng, 0.03), 600 + 200 * rng.random(), 6), envelope(int(0.03 * RATE), 0.001, 0.008))
        mix_into(out, tick, at, 0.4 * (0.7 ** k))
    return finish(soft_clip(out, 1.4))


def death_cry(rng, v):
    """A short falling shout: a buzzy voice through 'ah' formants, gliding down with a waver."""
    length = 0.55 + 0.08 * v
    n = int(length * RATE)
    f_start, f_end = 330 + 45 * v, 140 + 15 * v
    phase, voice = 0.0, []
    for i in range(n):
        t = i / RATE
        f = f_end + (f_start - f_end) * math.exp(-3.0 * t / length)
        f *= 1 + 0.025 * math.sin(TAU * (5.5 + v) * t)
        phase += f / RATE
        saw = 2 * (phase - math.floor(phase)) - 1
        voice.append(saw + 0.05 * rng.uniform(-1, 1))
    out = silence(length)
    for f, q, g in ((750 + 40 * v, 6, 1.0), (1150 + 60 * v, 8, 0.6), (2500, 10, 0.25)):
        mix_into(out, bandpass(voice, f, q), 0.0, g)
    env = [min(1.0, i / (0.03 * RATE)) * min(1.0, (n - i) / (0.2 * RATE)) for i in range(n)]
    return finish(shape(out, env))


def crackle(rng, out, length, count, band, q, width, gain):
    for _ in range(count):
        at = rng.random() * length * 0.8
        bit = shape(bandpass(noise(rng, width), rng.uniform(*band), q), envelope(int(width * RATE), 0.0008, width / 4))
        mix_into(out, bit, at, gain * (0.4 + 0.6 * rng.random()))


def crumble_wood(rng, v):
    """Planks splintering: a knock, then dry cracks and falling pieces."""
    length = 0.55 + 0.05 * v
    out = silence(length)
    knock = shape(bandpass(noise(rng, 0.12), 240 + 40 * v, 4), envelope(int(0.12 * RATE), 0.001, 0.03))
    mix_into(out, knock, 0.0, 5)
    crackle(rng, out, length, 14 + 3 * v, (500, 1800), 5, 0.025, 3)
    return finish(soft_clip(out, 1.2))


def crumble_pot(rng, v):
    """A clay pot shattering: a bright ring and a spray of ceramic chips."""
    length = 0.5 + 0.05 * v
    out = silence(length)
    hit = shape(noise(rng, 0.3), envelope(int(0.3 * RATE), 0.0005, 0.05))
    for f in (1400 + 150 * v, 2300 + 200 * v, 3600):
        mix_into(out, bandpass(hit, f, 25), 0.0, 4)
    crackle(rng, out, length, 18 + 4 * v, (2500, 6000), 12, 0.015, 3)
    mix_into(out, shape(highpass(noise(rng, 0.2), 3000), envelope(int(0.2 * RATE), 0.001, 0.04)), 0.0, 0.5)
    return finish(out)


def crumble_wall(rng, v):
    """Masonry giving way: a low rumble under tumbling chunks."""
    length = 0.8 + 0.05 * v
    n = int(length * RATE)
    rumble = shape(lowpass(lowpass(noise(rng, length), 220 + 40 * v), 300), envelope(n, 0.02, 0.25))
    out = [s * 4 for s in rumble]
    crackle(rng, out, length, 10 + 3 * v, (150, 700), 3, 0.06, 2)
    crackle(rng, out, length, 12, (900, 2500), 6, 0.02, 1)
    return finish(soft_clip(out, 1.5))


def water_splash(rng, v):
    """A body hitting water: a hiss that opens and closes, then a few rising bubbles."""
    length = 0.7 + 0.05 * v
    n = int(length * RATE)
    hiss = noise(rng, length)
    out, low = [], 0.0
    for i, s in enumerate(hiss):  # a low-pass whose cutoff sweeps up and back down
        t = i / n
        cutoff = 600 + 4500 * math.sin(math.pi * min(1.0, t * 1.6)) ** 2
        k = 1.0 - math.exp(-TAU * cutoff / RATE)
        low += k * (s - low)
        out.append(low)
    out = shape(out, envelope(n, 0.008, 0.16 + 0.03 * v))
    for b in range(5 + v):
        at = 0.12 + rng.random() * (length - 0.25)
        f0 = rng.uniform(350, 700)
        blip = shape(sweep_sine(0.05, f0, f0 * 2.2, curve=-1.5), envelope(int(0.05 * RATE), 0.003, 0.015))
        mix_into(out, blip, at, 0.25)
    return finish(out)


def explosion(rng, v):
    """A bomb going off: a deep boom with a long rolling tail and scattered crackle."""
    length = 0.9
    n = int(length * RATE)
    boom = shape(sweep_sine(length, 90 + 10 * v, 28, curve=5), envelope(n, 0.003, 0.22))
    body = shape(lowpass(lowpass(noise(rng, length), 700 + 150 * v), 900), envelope(n, 0.002, 0.28 + 0.04 * v))
    out = [b * 1.2 + s * 5 for b, s in zip(boom, body)]
    crackle(rng, out, length, 20 + 5 * v, (1200, 4000), 4, 0.012, 0.8)
    return finish(soft_clip(out, 2.5))


KINDS = [
    ("Kick", kick_thud),
    ("DoorBang", door_bang),
    ("EnemyDie", death_cry),
    ("CrumbleWood", crumble_wood),
    ("CrumblePot", crumble_pot),
    ("CrumbleWall", crumble_wall),
    ("WaterSplash", water_splash),
    ("Explosion", explosion),
]
VARIANTS = 3


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "resources", "Sounds"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for k, (name, make) in enumerate(KINDS):
        for v in range(VARIANTS):
            rng = random.Random(1000 * k + v)
            samples = make(rng, v)
            path = os.path.join(args.out, f"{name}_{v + 1:02d}.wav")
            write_wav(path, samples)
            print(f"{os.path.relpath(path)}  {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
