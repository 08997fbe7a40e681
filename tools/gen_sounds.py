#!/usr/bin/env python3
"""Synthesises the game's sound effects, jingles and music loops as 16-bit mono WAV files.

Only the standard library is used, so it runs on a fresh machine. The output is deterministic
(fixed seeds): running it again rewrites identical files.

    tools/gen_sounds.py [--out resources/Sounds]
"""
import argparse
import io
import math
import os
import random
import struct
import sys
import wave

import genout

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


def sweep_band(x, f0, f1, q, curve=1.0):
    """A resonator whose centre glides from f0 to f1 over the signal (a zip or a whir)."""
    n = max(1, len(x))
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for i, s in enumerate(x):
        t = (i / n) ** curve
        w = TAU * (f0 + (f1 - f0) * t) / RATE
        alpha = math.sin(w) / (2 * q)
        a0, a1, a2 = 1 + alpha, -2 * math.cos(w), 1 - alpha
        y = (alpha * s - alpha * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1, y2, y1 = x1, s, y1, y
        out.append(y)
    return out


def tone(seconds, f, partials=((1, 1.0),), decay=None, attack=0.004):
    """A pitched note: sine partials (ratio, gain), optionally decaying (a pluck or a bell)."""
    n = int(seconds * RATE)
    env = envelope(n, attack, decay) if decay else [min(1.0, i / max(1, attack * RATE)) for i in range(n)]
    out = []
    for i in range(n):
        t = i / RATE
        out.append(env[i] * sum(g * math.sin(TAU * f * r * t) for r, g in partials))
    return out


def ui_tap(rng, v):
    """A soft plastic tap for a button: a short falling blip over a tiny click."""
    f = (1500, 1650, 1350)[v]
    blip = shape(sweep_sine(0.06, f, f * 0.55, curve=6), envelope(int(0.06 * RATE), 0.001, 0.014))
    click = shape(highpass(noise(rng, 0.008), 2500), envelope(int(0.008 * RATE), 0.0002, 0.002))
    return finish(mix_into(list(blip), click, 0.0, 0.35), peak=0.6)


def hook_launch(rng, v):
    """The grab line shot out: a rising zip of air and cable ending on a light metal tink."""
    length = 0.26 + 0.02 * v
    n = int(length * RATE)
    zip_ = sweep_band(noise(rng, length), 700 + 100 * v, 3600 + 300 * v, 3.0, curve=0.7)
    env = [min(1.0, i / (0.02 * RATE)) * (1 - i / n) ** 0.6 for i in range(n)]
    out = [s * e * 3.0 for s, e in zip(zip_, env)]
    whistle = shape(sweep_sine(length, 900 + 60 * v, 2400, curve=-1.2), env)
    mix_into(out, whistle, 0.0, 0.12)
    tink = tone(0.18, 2600 + 150 * v, ((1, 1.0), (1.59, 0.5), (2.41, 0.3)), decay=0.035, attack=0.0005)
    mix_into(out, tink, length - 0.05, 0.35)
    return finish(out, peak=0.7)


def hook_reel(rng, v):
    """The catch reeled in: ratchet clicks speeding up over a falling whir of the winch."""
    length = 0.38 + 0.03 * v
    n = int(length * RATE)
    whir = sweep_band(noise(rng, length), 900 + 80 * v, 380, 6.0)
    env = [min(1.0, i / (0.03 * RATE)) * (1 - i / n) for i in range(n)]
    out = [s * e * 2.5 for s, e in zip(whir, env)]
    at, gap = 0.0, 0.05
    while at < length - 0.03:
        tick = shape(bandpass(noise(rng, 0.012), 2200 + 400 * rng.random(), 5), envelope(int(0.012 * RATE), 0.0003, 0.003))
        mix_into(out, tick, at, 1.4)
        at += gap
        gap = max(0.02, gap * 0.85)
    return finish(out, peak=0.65)


def player_hit(rng, v):
    """A blow landing on the player: a heavy body thump, a slap and a short grunt."""
    length = 0.34 + 0.03 * v
    out = shape(sweep_sine(0.2, 130 + 15 * v, 48, curve=7), envelope(int(0.2 * RATE), 0.001, 0.06))
    out = list(out) + silence(length - 0.2)
    slap = shape(lowpass(noise(rng, 0.06), 2400), envelope(int(0.06 * RATE), 0.0005, 0.012))
    mix_into(out, slap, 0.0, 0.7)
    n = int(0.2 * RATE)
    phase, voice = 0.0, []
    for i in range(n):
        f = (175 + 20 * v) * (1 - 0.25 * i / n)
        phase += f / RATE
        voice.append(2 * (phase - math.floor(phase)) - 1)
    grunt = silence(0.2)
    for f, q, g in ((520 + 30 * v, 5, 1.0), (1250, 7, 0.5), (2400, 9, 0.2)):
        mix_into(grunt, bandpass(voice, f, q), 0.0, g)
    grunt = [s * min(1.0, i / (0.015 * RATE)) * (1 - i / n) for i, s in enumerate(grunt)]
    mix_into(out, grunt, 0.03, 1.2)
    return finish(soft_clip(out, 1.6), peak=0.85)


def footstep(rng, v):
    """A shoe on a hard floor: a dull heel knock and a short scuff."""
    length = 0.14
    heel = shape(bandpass(noise(rng, 0.06), 170 + 25 * v, 3), envelope(int(0.06 * RATE), 0.001, 0.012))
    out = [s * 6 for s in heel] + silence(length - 0.06)
    scuff = shape(bandpass(noise(rng, 0.05), 2200 + 300 * v, 1.5), envelope(int(0.05 * RATE), 0.004, 0.012))
    mix_into(out, scuff, 0.025 + 0.005 * v, 0.5)
    return finish(out, peak=0.5)


def bell(f, seconds, decay):
    return tone(seconds, f, ((1, 1.0), (2.0, 0.35), (2.76, 0.25), (5.4, 0.08)), decay=decay, attack=0.002)


def hz(note):
    """Frequency of a MIDI note number."""
    return 440.0 * 2 ** ((note - 69) / 12)


def level_win(rng, v):
    """The win jingle: a bright rising arpeggio of bells landing on a held major chord."""
    out = silence(2.0)
    root = 72 + (0, 2, -1)[v]
    for k, step in enumerate((0, 4, 7, 12, 16)):
        mix_into(out, bell(hz(root + step), 0.5, 0.18), 0.09 * k, 0.5)
    for step in (0, 4, 7, 12):
        mix_into(out, bell(hz(root + step), 1.4, 0.45), 0.5, 0.28)
        mix_into(out, tone(1.4, hz(root + step - 12), ((1, 1.0), (3, 0.12)), decay=0.6, attack=0.02), 0.5, 0.18)
    crackle(rng, out, 1.2, 12, (5000, 8000), 14, 0.01, 0.08)
    return finish(out, peak=0.8)


def level_lose(rng, v):
    """The loss jingle: a muted horn sliding down four sad steps, the last one wavering."""
    out = silence(2.2)
    root = 67 + (0, -2, 1)[v]
    for k, step in enumerate((0, -1, -2, -3)):
        last = k == 3
        seconds = 0.85 if last else 0.32
        n = int(seconds * RATE)
        phase, note = 0.0, []
        for i in range(n):
            t = i / RATE
            f = hz(root + step - 12) * (1 + (0.03 * math.sin(TAU * 5.5 * t) if last else 0))
            phase += f / RATE
            note.append(2 * (phase - math.floor(phase)) - 1)
        note = lowpass(lowpass(note, 1100), 1400)
        env = [min(1.0, i / (0.03 * RATE)) * min(1.0, (n - i) / (0.08 * RATE)) for i in range(n)]
        mix_into(out, shape(note, env), 0.34 * k, 1.0)
    return finish(out, peak=0.8)


# ---------------------------------------------------------------- music

def drum_kick():
    return shape(sweep_sine(0.25, 140, 42, curve=10), envelope(int(0.25 * RATE), 0.001, 0.08))


def drum_snare(rng):
    body = shape(sweep_sine(0.12, 260, 180, curve=5), envelope(int(0.12 * RATE), 0.001, 0.03))
    hiss = shape(highpass(noise(rng, 0.18), 1500), envelope(int(0.18 * RATE), 0.001, 0.05))
    return mix_into(list(body), hiss, 0.0, 0.6)


def drum_hat(rng, open_=False):
    length = 0.12 if open_ else 0.04
    return shape(highpass(highpass(noise(rng, length), 6000), 6000), envelope(int(length * RATE), 0.0005, length / 4))


def pluck(f, seconds, bright=0.5):
    """A soft plucked string (a decaying sine with a few fading overtones)."""
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        out.append(math.exp(-t / (seconds * 0.35)) * (math.sin(TAU * f * t) + bright * math.exp(-t * 12) * math.sin(TAU * 2 * f * t)
                                                       + 0.25 * bright * math.exp(-t * 20) * math.sin(TAU * 3 * f * t)))
    return out


def bass_note(f, seconds, grit=0.3):
    n = int(seconds * RATE)
    phase, out = 0.0, []
    for i in range(n):
        phase += f / RATE
        saw = 2 * (phase - math.floor(phase)) - 1
        out.append(math.sin(TAU * phase) + grit * saw)
    out = lowpass(out, 500)
    env = [min(1.0, i / (0.005 * RATE)) * min(1.0, (n - i) / (0.02 * RATE)) for i in range(n)]
    return shape(out, env)


def pad_chord(notes, seconds):
    n = int(seconds * RATE)
    out = [0.0] * n
    for note in notes:
        f = hz(note)
        for det in (0.997, 1.003):
            phase = 0.0
            for i in range(n):
                phase += f * det / RATE
                out[i] += 0.5 * (2 * abs(2 * (phase - math.floor(phase + 0.5))) - 1)
    out = lowpass(out, 1400)
    env = [min(1.0, i / (0.25 * RATE)) * min(1.0, (n - i) / (0.25 * RATE)) for i in range(n)]
    return shape(out, env)


def render_loop(bars, bpm, place):
    """A seamless loop: `place(out, beat_seconds)` writes the notes; tails wrap to the start."""
    beat = 60.0 / bpm
    length = int(round(bars * 4 * beat * RATE))
    out = [0.0] * length
    place(out, beat)
    tail, out = out[length:], out[:length]
    for i, s in enumerate(tail):
        out[i % length] += s
    return out


def music_main(rng, v):
    """The main panel: an easy, sunny loop (I-vi-IV-V) of plucks, a round bass and soft drums."""
    chords = [(60, 64, 67), (57, 60, 64), (53, 57, 60), (55, 59, 62)]
    melody = [76, 79, 81, 79, 76, 74, 72, 74, 72, 76, 77, 76, 74, 71, 72, None]

    def place(out, beat):
        for bar in range(8):
            root = chords[bar % 4]
            t0 = bar * 4 * beat
            mix_into(out, pad_chord(root, 4 * beat + 0.3), t0, 0.06)
            for k in range(8):
                note = root[(0, 1, 2, 1, 0, 2, 1, 2)[k]] + 12
                mix_into(out, pluck(hz(note), beat * 1.2, 0.4), t0 + k * beat / 2, 0.16)
            for k, step in enumerate((0, 0, 7, 0)):
                mix_into(out, bass_note(hz(root[0] - 24 + step), beat * 0.9, 0.15), t0 + k * beat, 0.32)
            for k in range(4):
                if k in (0, 2):
                    mix_into(out, drum_kick(), t0 + k * beat, 0.45)
                if k in (1, 3):
                    mix_into(out, drum_snare(rng), t0 + k * beat, 0.14)
                mix_into(out, drum_hat(rng), t0 + (k + 0.5) * beat, 0.07)
            for k in range(2):
                note = melody[(bar * 2 + k) % len(melody)]
                if note:
                    mix_into(out, bell(hz(note), beat * 2, 0.5), t0 + k * 2 * beat, 0.12)

    return finish(render_loop(8, 96, place), peak=0.5, fade=0)


def music_play(rng, v):
    """Play: a driving minor loop with a pumping bass, four on the floor and chord stabs."""
    keys = [((57, 60, 64), (53, 57, 60), (60, 64, 67), (55, 59, 62)),   # Am F C G
            ((50, 53, 57), (46, 50, 53), (53, 57, 60), (48, 52, 55))]   # Dm Bb F C
    chords = keys[v]
    lead = [(12, 0), (10, 1.5), (7, 2), (5, 3), (7, 3.5)]

    def place(out, beat):
        for bar in range(8):
            root = chords[(bar // 2) % 4] if v else chords[bar % 4]
            t0 = bar * 4 * beat
            for k in range(8):
                f = hz(root[0] - 12 + (12 if k % 4 == 3 else 0))
                mix_into(out, bass_note(f, beat * 0.42, 0.6), t0 + k * beat / 2, 0.3)
            for k in range(4):
                mix_into(out, drum_kick(), t0 + k * beat, 0.5)
                if k in (1, 3):
                    mix_into(out, drum_snare(rng), t0 + k * beat, 0.24)
                for h in range(4):
                    mix_into(out, drum_hat(rng, open_=(h == 2)), t0 + (k + h / 4) * beat, 0.05 if h % 2 else 0.08)
            for k in (0.5, 1.5, 2.75, 3.5):
                stab = [0.0] * int(beat * 0.3 * RATE)
                for note in root:
                    mix_into(stab, pluck(hz(note + 12), beat * 0.3, 0.9), 0.0, 0.33)
                mix_into(out, stab, t0 + k * beat, 0.22)
            if bar % 2 == 1:
                for step, at in lead:
                    mix_into(out, bell(hz(root[0] + 12 + step), beat, 0.2), t0 + at * beat, 0.1)

    return finish(render_loop(8, 124 + 4 * v, place), peak=0.5, fade=0)


KINDS = [
    ("Kick", kick_thud),
    ("DoorBang", door_bang),
    ("EnemyDie", death_cry),
    ("CrumbleWood", crumble_wood),
    ("CrumblePot", crumble_pot),
    ("CrumbleWall", crumble_wall),
    ("WaterSplash", water_splash),
    ("Explosion", explosion),
    ("UiTap", ui_tap),
    ("HookLaunch", hook_launch),
    ("HookReel", hook_reel),
    ("PlayerHit", player_hit),
    ("Footstep", footstep),
    ("LevelWin", level_win),
    ("LevelLose", level_lose),
    ("MusicMain", music_main),
    ("MusicPlay", music_play),
]
# Variants per kind (a random one plays each time); one loop for the main panel, two for play.
VARIANTS = {"Footstep": 4, "LevelWin": 1, "LevelLose": 1, "MusicMain": 1, "MusicPlay": 2}


def wav(samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples)
    blob = io.BytesIO()
    with wave.open(blob, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    return blob.getvalue()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "resources", "Sounds"))
    genout.add_check(parser)
    args = parser.parse_args()
    out = genout.Output("gen_sounds", args.check)
    for k, (name, make) in enumerate(KINDS):
        for v in range(VARIANTS.get(name, 3)):
            rng = random.Random(1000 * k + v)
            samples = make(rng, v)
            path = os.path.join(args.out, f"{name}_{v + 1:02d}.wav")
            out.write(path, wav(samples))
            if not args.check:
                print(f"{os.path.relpath(path)}  {len(samples) / RATE:.2f} s")
    return out.finish()


if __name__ == "__main__":
    sys.exit(main())
