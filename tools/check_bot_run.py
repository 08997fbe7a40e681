#!/usr/bin/env python3
"""Checks a headless bot run over every shipped level.

usage: check_bot_run.py DATA_DIR BOT_OUTPUT ANALYTICS_LOG

Every level of GameConfig (guides, then the regular list) must be reported won by the bot, the
analytics log must hold a "stage_start" and a "stage_success" for each of them, and the stored
level in DATA_DIR's save file must have advanced past the last one.
"""
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    data_dir, bot_output, analytics_log = sys.argv[1:]
    with open(os.path.join(ROOT, "resources", "GameConfig.json")) as f:
        config = json.load(f)
    count = len(config.get("LevelGuides", [])) + len(config.get("LevelNames", []))
    problems = []

    results = {}
    with open(bot_output) as f:
        for line in f:
            m = re.match(r"level (\d+): (\w+) in ([\d.]+) s, (\d+) kicks?", line)
            if m:
                results.setdefault(int(m.group(1)), []).append(m.group(2))
    for level in range(1, count + 1):
        tries = results.get(level)
        if not tries or tries[-1] != "won":
            problems.append(f"level {level} was not won by the bot ({tries or 'not played'})")

    events = {}
    with open(analytics_log) as f:
        for line in f:
            e = json.loads(line)
            level = e.get("attributes", {}).get("stage_level")
            if level is not None:
                events.setdefault(e["name"], set()).add(int(level))
    for level in range(1, count + 1):
        for name in ("stage_start", "stage_success"):
            if level not in events.get(name, set()):
                problems.append(f"no '{name}' event for level {level} in the analytics log")

    with open(os.path.join(data_dir, "SaveFile.json")) as f:
        stored = json.load(f)["PlayerData"]["CurrentLevel"]
    if stored != count + 1:
        problems.append(f"the stored level is {stored}, expected {count + 1}")

    for p in problems:
        print("bot run:", p)
    if problems:
        sys.exit(1)
    print(f"bot run: all {count} levels won, analytics and the stored level agree")


if __name__ == "__main__":
    main()
