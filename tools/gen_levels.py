#!/usr/bin/env python3
"""Writes the shipped level content: the scenery and room palette (resources/Materials/Scenery*,
Room*), the scenery kits (resources/Prefabs/Scenery/<Theme>/), the room templates
(resources/Prefabs/Rooms/), the levels (resources/Prefabs/Levels/) and their lists in
resources/GameConfig.json. Deterministic: running it again rewrites identical files.

Roles and props are placed by template name; a template that does not exist yet is left out
(and named on stderr), so what is written always loads.

    tools/gen_levels.py [--resources resources]
"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from levelgen import content, jsonfmt, kits, levels, palette, rooms  # noqa: E402


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(jsonfmt.dumps(data))


def room_fields_registered(root):
    """Room fields appear in level data once the Room component registers them."""
    src = os.path.join(root, "src", "map", "Room.cpp")
    return os.path.exists(src) and '"EntranceTrigger"' in open(src, encoding="utf-8").read()


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser()
    ap.add_argument("--resources", default=os.path.join(here, "resources"))
    args = ap.parse_args()
    res = args.resources
    with_fields = room_fields_registered(here)

    for name, m in palette.materials().items():
        write(os.path.join(res, "Materials", name + ".json"), m)
    for theme, kit in kits.KITS.items():
        for name, piece in kit().items():
            write(os.path.join(res, "Prefabs", "Scenery", theme, name + ".json"), piece)
    for name, t in rooms.templates(palette.THEMES, with_fields).items():
        write(os.path.join(res, "Prefabs", "Rooms", name + ".json"), t)

    missing = set()
    for theme, items in content.SETS.items():
        write(os.path.join(res, "Prefabs", "Scenery", theme, "Set.json"), levels.group(f"{theme}Set", items, res, missing))
    for level in content.GUIDES + content.REGULAR:
        write(os.path.join(res, "Prefabs", "Levels", level.name + ".json"),
              levels.build(level, res, with_fields, missing))
    for m in sorted(missing):
        print(f"gen_levels: no template Prefabs/{m} yet; left out", file=sys.stderr)

    cfg_path = os.path.join(res, "GameConfig.json")
    with open(cfg_path, encoding="utf-8") as f:
        cfg = json.load(f)
    cfg["LevelGuides"] = [lv.name for lv in content.GUIDES]
    cfg["LevelNames"] = [lv.name for lv in content.REGULAR]
    with open(cfg_path, "w", encoding="utf-8") as f:
        f.write(jsonfmt.dumps(cfg))


if __name__ == "__main__":
    main()
