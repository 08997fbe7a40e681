#!/usr/bin/env python3
"""Draws the interface pictures under resources/Textures/Icons/ (standard library only).

Every picture is built from signed-distance shapes, filled with an anti-aliased edge and a dark
outline, in one palette: the skin colours come from resources/SkinPalette.json, the interface
colours from UI below. Pictures hold no text; labels are drawn over them by the panels.
Run from anywhere: python3 tools/gen_icons.py
"""
import argparse
import json
import math
import os
import struct
import sys
import zlib

import genout

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
OUT = os.path.join(ROOT, "Textures", "Icons")

UI = {
    "outline": (0.10, 0.10, 0.16),
    "panel": (0.13, 0.15, 0.24),
    "panel_edge": (0.30, 0.36, 0.56),
    "white": (1.0, 1.0, 1.0),
    "grey": (0.55, 0.58, 0.65),
    "green": (0.30, 0.80, 0.35),
    "green_dark": (0.16, 0.55, 0.22),
    "yellow": (1.00, 0.80, 0.15),
    "yellow_dark": (0.85, 0.55, 0.05),
    "blue": (0.25, 0.55, 0.95),
    "blue_dark": (0.14, 0.32, 0.70),
    "red": (0.92, 0.25, 0.22),
    "red_dark": (0.62, 0.12, 0.12),
    "purple": (0.60, 0.30, 0.90),
    "cyan": (0.30, 0.90, 1.00),
    "paper": (0.96, 0.88, 0.70),
    "paper_dark": (0.78, 0.62, 0.40),
    "skin": (0.96, 0.76, 0.60),
}


def clamp01(v):
    return 0.0 if v < 0 else 1.0 if v > 1 else v


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


class Canvas:
    """Straight-alpha RGBA floats, rows from the top."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [0.0] * (w * h * 4)

    def blend(self, i, col, a):
        p = self.px
        da = p[i + 3]
        oa = a + da * (1 - a)
        if oa <= 0:
            return
        for k in range(3):
            p[i + k] = (col[k] * a + p[i + k] * da * (1 - a)) / oa
        p[i + 3] = oa

    def fill(self, sdf, col, box=None, alpha=1.0):
        """Fills where sdf < 0; col is a colour or a function of (x, y)."""
        x0, y0, x1, y1 = box or (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0) - 2), max(0, int(y0) - 2)
        x1, y1 = min(self.w, int(x1) + 3), min(self.h, int(y1) + 3)
        shade = col if callable(col) else None
        for y in range(y0, y1):
            fy = y + 0.5
            row = y * self.w
            for x in range(x0, x1):
                fx = x + 0.5
                a = clamp01(0.5 - sdf(fx, fy)) * alpha
                if a > 0:
                    self.blend((row + x) * 4, shade(fx, fy) if shade else col, a)

    def shape(self, sdf, col, box, outline=6.0):
        """A shape with a dark outline of `outline` pixels around it."""
        if outline > 0:
            o = outline
            self.fill(lambda x, y: sdf(x, y) - o, UI["outline"], (box[0] - o, box[1] - o, box[2] + o, box[3] + o))
        self.fill(sdf, col, box)

    def save(self, out, rel):
        raw = bytearray()
        p = self.px
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                i = (y * self.w + x) * 4
                raw += bytes(int(round(clamp01(p[i + k]) * 255)) for k in range(4))

        def chunk(tag, data):
            c = struct.pack(">I", len(data)) + tag + data
            return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
        out.write(os.path.join(OUT, rel + ".png"), png)


# Signed distances (negative inside), in pixels.
def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def rbox(cx, cy, hw, hh, r):
    def d(x, y):
        qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r

    return d


def capsule(ax, ay, bx, by, r):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = clamp01((px * vx + py * vy) / (vx * vx + vy * vy))
        return math.hypot(px - vx * t, py - vy * t) - r

    return d


def polygon(pts):
    def d(x, y):
        best, inside = 1e9, False
        n = len(pts)
        for i in range(n):
            ax, ay = pts[i]
            bx, by = pts[(i + 1) % n]
            vx, vy, px, py = bx - ax, by - ay, x - ax, y - ay
            t = clamp01((px * vx + py * vy) / (vx * vx + vy * vy))
            best = min(best, math.hypot(px - vx * t, py - vy * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return -best if inside else best

    return d


def ring(cx, cy, r, t):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - t


def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def cut(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def vgrad(top, bottom, y0, y1):
    return lambda x, y: mix(top, bottom, clamp01((y - y0) / max(1, y1 - y0)))


def star(cx, cy, r0, r1, n, rot=-math.pi / 2):
    pts = []
    for i in range(n * 2):
        r = r1 if i % 2 == 0 else r0
        a = rot + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def bbox(pts, pad=0):
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    return (min(xs) - pad, min(ys) - pad, max(xs) + pad, max(ys) + pad)


# ---- skin pictures -----------------------------------------------------------------------------


def load_palette():
    with open(os.path.join(ROOT, "SkinPalette.json")) as f:
        skins = json.load(f)["skins"]
    return {s["id"]: {k: tuple(v[:3]) for k, v in s.items() if isinstance(v, list)} for s in skins}


def draw_leg(c, s, ox, oy, pal, flat=None, outline=None):
    """A kicking leg seen from the side, in a 100 x 100 box scaled by s at (ox, oy)."""
    P = lambda x, y: (ox + x * s, oy + y * s)
    col = (lambda k: flat) if flat else (lambda k: pal[k])
    o = (outline if outline is not None else 3.0) * s
    hip, knee, ankle = P(14, 12), P(42, 42), P(66, 58)
    thigh = capsule(*hip, *knee, 14 * s)
    shin = capsule(*knee, *ankle, 11.5 * s)
    leg = union(thigh, shin)
    shoe = union(rbox(*P(76, 64), 16 * s, 9 * s, 8 * s), circle(*P(88, 66), 8 * s))
    sole = rbox(*P(78, 73), 17 * s, 3.2 * s, 3 * s)
    whole = union(leg, shoe, sole)
    box = (ox, oy, ox + 100 * s, oy + 100 * s)
    c.fill(lambda x, y: whole(x, y) - o, UI["outline"], box)
    c.fill(leg, col("trouser"), box)
    if not flat:
        stripe = capsule(*P(20, 6), *P(64, 50), 2.6 * s)
        c.fill(lambda x, y: max(stripe(x, y), leg(x, y)), pal["accent"], box)
    c.fill(shoe, col("shoe"), box)
    c.fill(sole, col("sole"), box)
    if not flat:
        c.fill(capsule(*P(70, 60), *P(86, 61), 1.8 * s), pal["accent"], box)


def leg_icon(pal):
    c = Canvas(200, 200)
    c.shape(circle(100, 100, 92), vgrad(mix(pal["sleeve"], UI["white"], 0.35), pal["sleeve"], 8, 192), (8, 8, 192, 192), 5)
    draw_leg(c, 1.7, 15, 12, pal)
    return c


def leg_bar(pal):
    c = Canvas(420, 420)
    draw_leg(c, 4.0, 10, 10, pal, outline=2.5)
    return c


def leg_bg(pal):
    c = Canvas(420, 420)
    glow = mix(pal["accent"], UI["white"], 0.5)
    for i in range(12):
        a0 = i * math.pi / 6
        pts = [(210, 210), (210 + 220 * math.cos(a0), 210 + 220 * math.sin(a0)),
               (210 + 220 * math.cos(a0 + 0.26), 210 + 220 * math.sin(a0 + 0.26))]
        c.fill(polygon(pts), glow, (0, 0, 420, 420), alpha=0.35)
    c.fill(circle(210, 210, 150), glow, (60, 60, 360, 360), alpha=0.45)
    draw_leg(c, 4.0, 10, 10, pal, outline=2.5)
    return c


def leg_silhouette():
    c = Canvas(420, 420)
    draw_leg(c, 4.0, 10, 10, None, flat=(0.32, 0.34, 0.42), outline=2.5)
    return c


# ---- boss badges -------------------------------------------------------------------------------

BOSSES = {
    "Boss_Jail": ((1.00, 0.55, 0.10), "stripes"),
    "Boss_Office": ((0.30, 0.32, 0.40), "tie"),
    "Boss_Road": ((0.85, 0.20, 0.18), "bandana"),
    "Boss_Hospital": ((0.92, 0.95, 0.98), "mask"),
    "Boss_Home": ((0.55, 0.35, 0.75), "beanie"),
    "Boss_School": ((0.15, 0.18, 0.30), "mortar"),
    "Boss_Police": ((0.15, 0.30, 0.70), "cap"),
}


def boss_icon(kind, col):
    c = Canvas(200, 200)
    c.shape(rbox(100, 100, 88, 92, 14), vgrad(UI["paper"], UI["paper_dark"], 8, 192), (12, 8, 188, 192), 5)
    c.shape(rbox(100, 150, 62, 38, 20), col, (38, 112, 162, 188), 4)  # shoulders
    if kind == "tie":
        c.fill(polygon([(100, 128), (90, 176), (100, 188), (110, 176)]), UI["red"], (88, 128, 112, 190))
    if kind == "stripes":
        for y in (130, 150, 170):
            c.fill(lambda x, yy, y=y: max(rbox(100, 150, 62, 38, 20)(x, yy), abs(yy - y) - 5), UI["outline"], (38, 112, 162, 188))
    c.shape(circle(100, 88, 42), UI["skin"], (58, 46, 142, 130), 4)
    for ex in (84, 116):  # angry eyes and brows
        c.fill(circle(ex, 90, 5.5), UI["outline"], (ex - 7, 83, ex + 7, 97))
        dx = 9 if ex < 100 else -9
        c.fill(capsule(ex - dx, 76, ex + dx * 0.3, 82, 3.2), UI["outline"], (ex - 14, 70, ex + 14, 88))
    c.fill(capsule(90, 110, 110, 108, 3), UI["outline"], (86, 104, 114, 114))
    if kind == "mask":
        c.shape(rbox(100, 108, 28, 12, 8), (0.85, 0.92, 0.95), (70, 94, 130, 122), 3)
        c.shape(rbox(100, 54, 36, 12, 6), (0.95, 0.95, 0.95), (62, 40, 138, 68), 3)
        c.fill(union(rbox(100, 54, 9, 3, 1), rbox(100, 54, 3, 9, 1)), UI["red"], (88, 42, 112, 66))
    elif kind == "bandana":
        c.shape(rbox(100, 64, 44, 12, 8), col, (54, 50, 146, 78), 3)
        c.fill(polygon([(140, 60), (160, 52), (156, 74)]), col, (138, 50, 162, 76))
    elif kind == "beanie":
        c.shape(cut(circle(100, 78, 44), rbox(100, 110, 60, 30, 1)), col, (54, 32, 146, 82), 3)
        c.shape(circle(100, 32, 9), UI["white"], (90, 22, 110, 42), 3)
    elif kind == "mortar":
        c.shape(polygon([(50, 48), (100, 30), (150, 48), (100, 66)]), col, (48, 28, 152, 68), 3)
        c.fill(capsule(146, 48, 150, 74, 2.5), UI["yellow"], (142, 44, 154, 78))
    elif kind == "cap":
        c.shape(cut(circle(100, 76, 44), rbox(100, 108, 60, 30, 1)), col, (54, 30, 146, 80), 3)
        c.shape(rbox(100, 78, 48, 5, 4), UI["outline"], (50, 72, 150, 84), 0)
        c.fill(polygon(star(100, 54, 5, 11, 5)), UI["yellow"], (88, 42, 112, 66))
    elif kind == "stripes":
        c.shape(rbox(100, 54, 36, 12, 6), col, (62, 40, 138, 68), 3)
        c.fill(rbox(100, 54, 36, 3, 1), UI["outline"], (62, 50, 138, 58))
    elif kind == "tie":
        c.fill(cut(circle(100, 80, 44), rbox(100, 110, 60, 38, 1)), (0.20, 0.15, 0.12), (54, 34, 146, 74))
    return c


# ---- interface pieces --------------------------------------------------------------------------


def button(w, h, top, bottom):
    c = Canvas(w, h)
    r = h * 0.42
    c.shape(rbox(w / 2, h / 2 + 4, w / 2 - 8, h / 2 - 10, r), bottom, (0, 0, w, h), 5)
    c.fill(rbox(w / 2, h / 2 - 2, w / 2 - 8, h / 2 - 14, r - 4), vgrad(mix(top, UI["white"], 0.25), top, 8, h - 16), (0, 0, w, h))
    c.fill(rbox(w / 2, h * 0.28, w / 2 - 28, h * 0.08, h * 0.08), UI["white"], (0, 0, w, h), alpha=0.30)
    return c


def panel(w, h, col, edge, r=48):
    c = Canvas(w, h)
    c.fill(rbox(w / 2, h / 2, w / 2 - 2, h / 2 - 2, r), edge, (0, 0, w, h))
    c.fill(rbox(w / 2, h / 2, w / 2 - 10, h / 2 - 10, r - 8), vgrad(mix(col, UI["white"], 0.06), col, 0, h), (0, 0, w, h))
    return c


def spot(kind):
    c = Canvas(96, 96)
    if kind == "Normal":
        c.shape(circle(48, 48, 30), (0.85, 0.87, 0.92), (14, 14, 82, 82), 5)
    elif kind == "Passed":
        c.shape(circle(48, 48, 32), UI["green"], (12, 12, 84, 84), 5)
        c.fill(union(capsule(34, 49, 44, 59, 5), capsule(44, 59, 63, 37, 5)), UI["white"], (26, 30, 70, 66))
    elif kind == "Current":
        c.shape(ring(48, 48, 40, 5), UI["yellow"], (2, 2, 94, 94), 3)
    elif kind == "Boss":
        c.shape(circle(48, 48, 34), UI["red"], (10, 10, 86, 86), 5)
        c.fill(union(circle(48, 44, 16), rbox(48, 60, 9, 6, 2)), UI["white"], (30, 26, 66, 68))
        for ex in (41, 55):
            c.fill(circle(ex, 45, 4.5), UI["red_dark"], (ex - 6, 39, ex + 6, 51))
    elif kind == "Line":
        c = Canvas(64, 16)
        c.shape(rbox(32, 8, 30, 3, 3), (0.85, 0.87, 0.92), (0, 0, 64, 16), 2)
    return c


def switch(on):
    c = Canvas(200, 100)
    body = UI["green"] if on else UI["grey"]
    c.shape(rbox(100, 50, 88, 38, 38), body, (6, 6, 194, 94), 5)
    kx = 150 if on else 50
    c.shape(circle(kx, 50, 30), UI["white"], (kx - 32, 18, kx + 32, 82), 3)
    return c


def icon(kind, size=128):
    c = Canvas(size, size)
    s = size / 128.0
    P = lambda v: v * s
    W = UI["white"]
    if kind == "Gear":
        teeth = [rbox(P(64) + P(44) * math.cos(a), P(64) + P(44) * math.sin(a), P(10), P(10), P(3)) for a in [i * math.pi / 4 for i in range(8)]]
        g = cut(union(circle(P(64), P(64), P(38)), *teeth), circle(P(64), P(64), P(16)))
        c.shape(g, W, (P(4), P(4), P(124), P(124)), P(5))
    elif kind == "Sound":
        body = union(rbox(P(36), P(64), P(14), P(16), P(3)), polygon([(P(40), P(52)), (P(68), P(28)), (P(68), P(100)), (P(40), P(76))]))
        c.shape(body, W, (P(18), P(24), P(72), P(104)), P(5))
        for r in (P(20), P(36)):
            c.shape(lambda x, y, r=r: max(ring(P(66), P(64), r, P(4))(x, y), -(x - P(74))), W, (P(70), P(20), P(112), P(108)), P(4))
    elif kind == "Vibrate":
        c.shape(rbox(P(64), P(64), P(22), P(38), P(8)), W, (P(38), P(22), P(90), P(106)), P(5))
        c.fill(rbox(P(64), P(60), P(14), P(26), P(3)), UI["blue"], (P(48), P(32), P(80), P(88)))
        for sx in (-1, 1):
            for k in (0, 1):
                x = P(64) + sx * P(34 + k * 12)
                c.shape(capsule(x, P(48), x, P(80), P(3.5)), W, (x - P(6), P(42), x + P(6), P(86)), P(3))
    elif kind == "Privacy":
        sh = polygon([(P(64), P(14)), (P(106), P(30)), (P(100), P(78)), (P(64), P(114)), (P(28), P(78)), (P(22), P(30))])
        c.shape(sh, W, (P(18), P(10), P(110), P(118)), P(5))
        c.fill(union(capsule(P(46), P(64), P(58), P(76), P(6)), capsule(P(58), P(76), P(84), P(48), P(6))), UI["green"], (P(36), P(40), P(92), P(86)))
    elif kind == "Close":
        x = union(capsule(P(36), P(36), P(92), P(92), P(10)), capsule(P(92), P(36), P(36), P(92), P(10)))
        c.shape(x, W, (P(22), P(22), P(106), P(106)), P(5))
    elif kind == "MoreGames":
        for gx in (P(42), P(86)):
            for gy in (P(42), P(86)):
                col = UI["yellow"] if (gx, gy) == (P(86), P(42)) else W
                c.shape(rbox(gx, gy, P(18), P(18), P(6)), col, (gx - P(20), gy - P(20), gx + P(20), gy + P(20)), P(5))
    elif kind == "Debug":
        body = union(circle(P(64), P(72), P(28)), circle(P(64), P(40), P(14)))
        for sy in (P(58), P(74), P(90)):
            for sx in (-1, 1):
                c.shape(capsule(P(64), sy, P(64) + sx * P(46), sy - P(6), P(4)), W, (P(10), sy - P(14), P(118), sy + P(8)), P(3))
        c.shape(body, UI["red"], (P(32), P(22), P(96), P(104)), P(5))
        c.fill(capsule(P(64), P(56), P(64), P(98), P(2.5)), UI["outline"], (P(58), P(50), P(70), P(104)))
    elif kind == "Enemy":
        c.shape(circle(P(64), P(66), P(44)), UI["red"], (P(16), P(18), P(112), P(114)), P(5))
        for ex in (P(48), P(80)):
            c.fill(circle(ex, P(66), P(8)), W, (ex - P(10), P(56), ex + P(10), P(76)))
            dx = P(12) if ex < P(64) else -P(12)
            c.fill(capsule(ex - dx, P(46), ex + dx * 0.4, P(54), P(4.5)), UI["outline"], (ex - P(18), P(38), ex + P(18), P(62)))
        c.fill(capsule(P(50), P(92), P(78), P(90), P(4)), UI["outline"], (P(44), P(84), P(84), P(98)))
    elif kind == "Next":
        c.shape(polygon([(P(20), P(48)), (P(68), P(48)), (P(68), P(24)), (P(112), P(64)), (P(68), P(104)), (P(68), P(80)), (P(20), P(80))]), UI["green"], (P(16), P(20), P(116), P(108)), P(5))
    elif kind == "Video":
        c.shape(rbox(P(64), P(64), P(48), P(36), P(12)), UI["red"], (P(14), P(26), P(114), P(102)), P(5))
        c.fill(polygon([(P(52), P(44)), (P(84), P(64)), (P(52), P(84))]), W, (P(48), P(40), P(88), P(88)))
    elif kind == "Revive":
        heart = union(circle(P(46), P(50), P(24)), circle(P(82), P(50), P(24)), polygon([(P(24), P(60)), (P(104), P(60)), (P(64), P(106))]))
        c.shape(heart, UI["red"], (P(18), P(22), P(110), P(110)), P(5))
        c.fill(circle(P(44), P(44), P(8)), W, (P(34), P(34), P(54), P(54)), alpha=0.6)
    elif kind == "Restart":
        arc = lambda x, y: max(ring(P(64), P(66), P(34), P(9))(x, y), -(math.atan2(y - P(66), x - P(64)) + 2.2) * P(40), (math.atan2(y - P(66), x - P(64)) - 2.6) * P(40))
        c.shape(arc, W, (P(18), P(20), P(110), P(112)), P(5))
        c.shape(polygon([(P(64), P(14)), (P(92), P(32)), (P(64), P(50))]), W, (P(60), P(10), P(96), P(54)), P(4))
    elif kind == "Tap":
        for r, a in ((P(52), 0.35), (P(40), 0.55)):
            c.fill(ring(P(64), P(64), r, P(4)), W, (0, 0, size, size), alpha=a)
        c.shape(circle(P(64), P(64), P(24)), W, (P(36), P(36), P(92), P(92)), P(5))
        c.fill(circle(P(64), P(64), P(12)), UI["cyan"], (P(50), P(50), P(78), P(78)))
    elif kind == "Skin":
        draw_leg(c, 1.12 * s, P(6), P(4), None, flat=W, outline=4.0)
    return c


def heart(full):
    """A hit point of the HUD: a glossy red heart, or its dark empty socket once lost."""
    c = Canvas(96, 96)
    h = union(circle(34, 38, 19), circle(62, 38, 19), polygon([(17, 46), (79, 46), (48, 82)]))
    if full:
        c.shape(h, UI["red"], (8, 12, 88, 88), 5)
        c.fill(circle(32, 33, 7), UI["white"], (22, 23, 42, 43), alpha=0.65)
    else:
        c.shape(h, (0.22, 0.20, 0.28), (8, 12, 88, 88), 5)
    return c


def cross(kind):
    c = Canvas(160, 160)
    if kind == "Normal":
        c.shape(ring(80, 80, 30, 3.5), UI["white"], (40, 40, 120, 120), 2.5)
        for a in range(4):
            dx, dy = math.cos(a * math.pi / 2), math.sin(a * math.pi / 2)
            c.shape(capsule(80 + dx * 40, 80 + dy * 40, 80 + dx * 58, 80 + dy * 58, 4), UI["white"], (10, 10, 150, 150), 2.5)
        c.shape(circle(80, 80, 4.5), UI["white"], (72, 72, 88, 88), 2.5)
    elif kind == "Locked":
        red = (1.0, 0.25, 0.2)
        c.shape(ring(80, 80, 36, 5), red, (36, 36, 124, 124), 3)
        for sx in (-1, 1):
            for sy in (-1, 1):
                cx, cy = 80 + sx * 56, 80 + sy * 56
                br = union(capsule(cx, cy, cx - sx * 20, cy, 5), capsule(cx, cy, cx, cy - sy * 20, 5))
                c.shape(br, red, (min(cx, cx - sx * 20) - 8, min(cy, cy - sy * 20) - 8, max(cx, cx - sx * 20) + 8, max(cy, cy - sy * 20) + 8), 3)
        c.shape(circle(80, 80, 7), red, (70, 70, 90, 90), 3)
    elif kind == "Forbidden":
        g = (0.75, 0.75, 0.78)
        c.shape(union(ring(80, 80, 34, 5), capsule(56, 104, 104, 56, 5)), g, (38, 38, 122, 122), 3)
    return c


def badge(n):
    c = Canvas(440, 240)
    top, bottom = ((1.0, 0.75, 0.15), (0.95, 0.45, 0.10)) if n == 2 else ((1.0, 0.35, 0.35), (0.65, 0.15, 0.65))
    pts = star(220, 120, 92, 118, 14)
    pts = [(220 + (x - 220) * 1.7, y) for x, y in pts]
    c.shape(polygon(pts), vgrad(top, bottom, 0, 240), bbox(pts), 6)
    c.fill(rbox(220, 120, 150, 46, 20), UI["outline"], (60, 70, 380, 170), alpha=0.55)
    for i in range(n):
        x = 220 + (i - (n - 1) / 2) * 56
        sp = star(x, 28, 10, 22, 5)
        c.shape(polygon(sp), UI["white"], bbox(sp), 4)
    return c


def hit_mask():
    c = Canvas(270, 480)
    red = (0.95, 0.08, 0.08)
    for y in range(c.h):
        for x in range(c.w):
            dx = (x + 0.5 - 135) / 135.0
            dy = (y + 0.5 - 240) / 240.0
            a = clamp01((math.hypot(dx, dy) - 0.55) / 0.6) ** 1.6 * 0.85
            if a > 0:
                c.blend((y * c.w + x) * 4, red, a)
    return c


def arrow():
    c = Canvas(120, 160)
    pts = [(60, 8), (112, 70), (80, 70), (80, 152), (40, 152), (40, 70), (8, 70)]
    c.shape(polygon(pts), vgrad((1.0, 0.9, 0.3), UI["yellow_dark"], 8, 152), (4, 4, 116, 156), 6)
    return c


def bar(kind):
    if kind == "Frame":
        c = Canvas(600, 64)
        c.shape(rbox(300, 32, 292, 24, 24), (0.10, 0.12, 0.20), (0, 0, 600, 64), 4)
        return c
    c = Canvas(576, 40)
    c.fill(rbox(288, 20, 286, 18, 18), vgrad((0.6, 1.0, 1.0), (0.15, 0.65, 0.95), 0, 40), (0, 0, 576, 40))
    return c


def rays():
    c = Canvas(520, 520)
    for i in range(16):
        a0 = i * math.pi / 8
        pts = [(260, 260), (260 + 270 * math.cos(a0), 260 + 270 * math.sin(a0)), (260 + 270 * math.cos(a0 + 0.2), 260 + 270 * math.sin(a0 + 0.2))]
        c.fill(polygon(pts), (1.0, 0.95, 0.6), (0, 0, 520, 520), alpha=0.45)
    return c


def main():
    ap = argparse.ArgumentParser()
    genout.add_check(ap)
    out = genout.Output("gen_icons", ap.parse_args().check)
    pal = load_palette()
    for sid, colours in sorted(pal.items()):
        leg_icon(colours).save(out, "SkinIcons/Leg_%02d" % sid)
        leg_bar(colours).save(out, "ProgressIcons/LegBar_%02d" % sid)
        leg_bg(colours).save(out, "ProgressIcons/LegBG_%02d" % sid)
    leg_silhouette().save(out, "ProgressIcons/LegShadow")
    for name, (col, kind) in BOSSES.items():
        boss_icon(kind, col).save(out, "BossIcons/" + name)
    for kind in ("Normal", "Passed", "Current", "Boss", "Line"):
        spot(kind).save(out, "UI/Spot_" + kind)
    switch(True).save(out, "UI/Switch_On")
    switch(False).save(out, "UI/Switch_Off")
    for name, (top, bottom) in {
        "Green": (UI["green"], UI["green_dark"]),
        "Yellow": (UI["yellow"], UI["yellow_dark"]),
        "Blue": (UI["blue"], UI["blue_dark"]),
        "Red": (UI["red"], UI["red_dark"]),
        "Grey": ((0.62, 0.65, 0.72), (0.40, 0.42, 0.50)),
    }.items():
        button(520, 200, top, bottom).save(out, "UI/Btn_" + name)
    button(200, 200, UI["blue"], UI["blue_dark"]).save(out, "UI/Btn_Round")
    dot = Canvas(56, 56)
    dot.shape(circle(28, 28, 20), UI["red"], (6, 6, 50, 50), 4)
    dot.save(out, "UI/Dot_Red")
    panel(920, 1240, UI["panel"], UI["panel_edge"]).save(out, "UI/Panel_Dark")
    panel(840, 200, (0.20, 0.23, 0.36), UI["panel_edge"], 36).save(out, "UI/Panel_Row")
    panel(440, 120, (0.10, 0.12, 0.20), UI["panel_edge"], 56).save(out, "UI/Panel_Pill")
    for kind in ("Gear", "Sound", "Vibrate", "Privacy", "Close", "MoreGames", "Debug", "Enemy", "Next", "Video",
                 "Revive", "Restart", "Tap", "Skin"):
        icon(kind).save(out, "UI/Icon_" + kind)
    for kind in ("Normal", "Locked", "Forbidden"):
        cross(kind).save(out, "UI/Cross_" + kind)
    heart(True).save(out, "UI/Heart_Full")
    heart(False).save(out, "UI/Heart_Empty")
    badge(2).save(out, "UI/Badge_DoubleKill")
    badge(3).save(out, "UI/Badge_TripleKill")
    hit_mask().save(out, "UI/HitMask")
    arrow().save(out, "UI/Arrow")
    bar("Frame").save(out, "UI/Bar_Frame")
    bar("Fill").save(out, "UI/Bar_Fill")
    rays().save(out, "UI/Fx_Rays")
    return out.finish()


if __name__ == "__main__":
    sys.exit(main())
