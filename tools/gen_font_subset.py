#!/usr/bin/python3
"""Writes resources/Fonts/Interface.ttf: face 0 of WenQuanYi Micro Hei (Debian package
fonts-wqy-microhei) cut down to the characters the game's texts use, so the browser download
stays small. Needs fontTools (Debian package python3-fonttools, for /usr/bin/python3).

Kept characters:
  - every character of every JSON string under resources/ (translations, prefab text fields);
  - every non-ASCII character of src/**/*.cpp and *.h (a superset of their string literals);
  - printable ASCII U+0020-U+007E;
  - what text layout or a later translation may insert: no-break space, multiplication sign,
    en and em dash, curly quotes, ellipsis, the ideographic space, comma and full stop,
    corner brackets, the katakana middle dot and long vowel mark, and the fullwidth forms
    U+FF01-U+FF5E (94 glyphs, about 5 kB compressed: cheap, and common in CJK text);
  - the ideographs FreeType's auto-hinter measures to place its CJK alignment zones (the game
    loads glyphs with light hinting, which runs the auto-hinter). Without them small sizes come
    out slightly differently from the full font, and would shift whenever a text changes the set.
A character the source font itself lacks is named on stderr and left out.

The output keeps only the tables FreeType needs to draw (no hinting, no glyph names, no layout
tables: the game positions glyphs by their advances) and the source's timestamp, so the same
input gives the same bytes.

    /usr/bin/python3 tools/gen_font_subset.py [--check]

--check writes nothing; it fails when the font file or the source font is missing, or when the
font lacks a character the texts use (each named with the file it comes from).
"""
import argparse
import json
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "resources", "Fonts", "Interface.ttf")
SOURCE = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
PACKAGE = "fonts-wqy-microhei"
TABLES = {"cmap", "hmtx", "glyf", "loca", "head", "hhea", "maxp", "OS/2", "post", "name"}
EXTRA = [0x00A0, 0x00D7, 0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2026,
         0x3000, 0x3001, 0x3002, 0x300C, 0x300D, 0x30FB, 0x30FC, *range(0xFF01, 0xFF5F)]
HINTER_ZONES = ("他们你來們到和地对對就席我时時會来為能舰說说这這齊军同已愿既"
                "星是景民照现現理用置要軍那配里開雷露面顾个为人以個大有主些因"
                "它想意生當看着者自著裡过还进進過道還她将將年得情最样樣通即吗"
                "吧听呢品响嗎师師收断斷明眼間间际陈限除陳随際隨事前學或政斯新"
                "沒没然特球第經谁起例別别制动動增指朝期构物确种調调費费都田囗")


def strings(value):
    """Every string (keys included) inside a parsed JSON value."""
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)


def used_characters():
    """Code point -> the first file (relative to the repository) whose text uses it."""
    used = {}
    for top, exts in (("resources", (".json",)), ("src", (".cpp", ".h"))):
        for folder, dirs, files in os.walk(os.path.join(ROOT, top)):
            dirs.sort()
            for name in sorted(f for f in files if f.endswith(exts)):
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8") as f:
                    text = "".join(strings(json.load(f))) if name.endswith(".json") else f.read()
                rel = os.path.relpath(path, ROOT)
                for ch in text:
                    if ord(ch) > 0x7E or (top == "resources" and ord(ch) >= 0x20):
                        used.setdefault(ord(ch), rel)
    for cp in range(0x20, 0x7F):
        used.setdefault(cp, "printable ASCII")
    return used


def name(cp):
    return f"U+{cp:04X} {chr(cp)!r}"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--check", action="store_true", help="write nothing; fail if a character is missing")
    args = ap.parse_args()
    rel = os.path.relpath(OUT, ROOT)
    if not os.path.exists(SOURCE):
        print(f"gen_font_subset: {SOURCE} missing; install the Debian package {PACKAGE}", file=sys.stderr)
        return 1
    source = TTFont(SOURCE, fontNumber=0, recalcTimestamp=False)
    available = source.getBestCmap()
    used = used_characters()
    for cp, where in sorted(used.items()):
        if cp not in available:
            print(f"gen_font_subset: {name(cp)} from {where} is not in the source font; left out",
                  file=sys.stderr)
    wanted = sorted(cp for cp in set(used) | set(EXTRA) | set(map(ord, HINTER_ZONES)) if cp in available)

    if args.check:
        if not os.path.exists(OUT):
            print(f"gen_font_subset: {rel} missing; run /usr/bin/python3 tools/gen_font_subset.py", file=sys.stderr)
            return 1
        have = TTFont(OUT).getBestCmap()
        missing = [cp for cp in wanted if cp not in have]
        for cp in missing:
            print(f"gen_font_subset: {rel} lacks {name(cp)} used by {used.get(cp, 'the fixed extras')}",
                  file=sys.stderr)
        if missing:
            print("gen_font_subset: run /usr/bin/python3 tools/gen_font_subset.py", file=sys.stderr)
            return 1
        print(f"gen_font_subset: {rel} covers all {len(wanted)} characters")
        return 0

    options = subset.Options()
    options.hinting = False           # light hinting ignores the font's own instructions
    options.glyph_names = False       # post format 3
    options.layout_features = []      # no shaping engine reads GSUB/GPOS
    options.notdef_outline = True     # a visible box for anything missing
    options.drop_tables += sorted(set(source.keys()) - TABLES - {"GlyphOrder"})
    sub = subset.Subsetter(options)
    sub.populate(unicodes=wanted)
    sub.subset(source)
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    source.save(OUT)                  # recalcTimestamp=False keeps head.modified as in the source
    print(f"gen_font_subset: wrote {rel}: {os.path.getsize(OUT)} bytes, "
          f"{source['maxp'].numGlyphs} glyphs for {len(wanted)} characters")
    return 0


if __name__ == "__main__":
    sys.exit(main())
