#!/usr/bin/env python3
"""Writes the shipped level content: the scenery and room palette (resources/Materials/Scenery*,
Room*), the scenery kits (resources/Prefabs/Scenery/<Theme>/), the room templates
(resources/Prefabs/Rooms/), the levels (resources/Prefabs/Levels/) and their lists in
resources/GameConfig.json. Deterministic: running it again rewrites identical files.

Roles and props are placed by template name; a template that does not exist yet is left out
(and named on stderr), so what is written always loads. Every level is checked first
(levelgen/checks.py), and so is every theme's kit; a level that fails a check is named with its
room and object on stderr, a kit that lacks a piece with its theme and the piece, and nothing is
written.

    tools/gen_levels.py [--resources resources] [--check]
"""
import argparse
import json
import os
import sys

sys.dont_write_bytecode = True  # the tests run it from the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import genout  # noqa: E402
from levelgen import checks, content, jsonfmt, kits, levels, palette, rooms  # noqa: E402


def registered(root, source, marker):
    """Whether an engine or game class the content uses is in the build yet."""
    path = os.path.join(root, "src", source)
    return os.path.exists(path) and marker in open(path, encoding="utf-8").read()


def room_fields_registered(root):
    """Room fields appear in level data once the Room component registers them."""
    src = os.path.join(root, "src", "map", "Room.cpp")
    return os.path.exists(src) and '"EntranceTrigger"' in open(src, encoding="utf-8").read()


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser()
    ap.add_argument("--resources", default=os.path.join(here, "resources"))
    genout.add_check(ap)
    args = ap.parse_args()
    res = args.resources
    built = {theme: kit() for theme, kit in kits.KITS.items()}
    placed = checks.placed_pieces(content.GUIDES + content.REGULAR,
                                  list(content.SETS.values()) + list(content.SETS_B.values()))
    found = checks.kit_problems(built, palette.THEMES, placed)
    found += [p for level in content.GUIDES + content.REGULAR for p in checks.problems(level)]
    for p in found:
        print(f"gen_levels: {p}", file=sys.stderr)
    if found:
        return 1
    out = genout.Output("gen_levels", args.check)

    def write(path, data):
        out.write(path, jsonfmt.dumps(data))

    with_fields = room_fields_registered(here)
    climax = registered(here, "player/PlayerController.cpp", '"BossBT"') and \
        os.path.exists(os.path.join(here, "src", "platform", "core", "MethodTrigger.cpp"))

    for name, m in palette.materials().items():
        write(os.path.join(res, "Materials", name + ".json"), m)
    for theme, kit in built.items():
        for name, piece in kit.items():
            write(os.path.join(res, "Prefabs", "Scenery", theme, name + ".json"), piece)
    for name, t in rooms.templates(palette.THEMES, with_fields).items():
        write(os.path.join(res, "Prefabs", "Rooms", name + ".json"), t)

    missing = set()
    for theme, items in content.SETS.items():
        write(os.path.join(res, "Prefabs", "Scenery", theme, "Set.json"), levels.group(f"{theme}Set", items, res, missing))
        write(os.path.join(res, "Prefabs", "Scenery", theme, "SetMirror.json"),
              levels.group(f"{theme}SetMirror", levels.mirrored(items), res, missing))
    for theme, items in content.SETS_B.items():
        write(os.path.join(res, "Prefabs", "Scenery", theme, "SetB.json"), levels.group(f"{theme}SetB", items, res, missing))
        write(os.path.join(res, "Prefabs", "Scenery", theme, "SetBMirror.json"),
              levels.group(f"{theme}SetBMirror", levels.mirrored(items), res, missing))
    for level in content.GUIDES + content.REGULAR:
        write(os.path.join(res, "Prefabs", "Levels", level.name + ".json"),
              levels.build(level, res, with_fields, missing, climax))
    for m in sorted(missing):
        print(f"gen_levels: no template Prefabs/{m} yet; left out", file=sys.stderr)

    cfg_path = os.path.join(res, "GameConfig.json")
    with open(cfg_path, encoding="utf-8") as f:
        cfg = json.load(f)
    cfg["LevelGuides"] = [lv.name for lv in content.GUIDES]
    cfg["LevelNames"] = [lv.name for lv in content.REGULAR]
    write(cfg_path, cfg)
    return out.finish()


if __name__ == "__main__":
    sys.exit(main())
