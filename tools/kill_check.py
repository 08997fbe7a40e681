#!/usr/bin/env python3
"""Kills a headless bot run with SIGKILL at random moments and checks what it leaves.

usage: kill_check.py [RUNS] [SEED]

Each run plays on the same data folder and is killed at a random moment (or ends by itself).
After each: the save file and the preferences read as JSON, no file was moved aside as damaged,
and the stored level is past every level the run's analytics log shows won. At the end a normal
launch on the folder must log no warning.
"""
import json
import os
import random
import re
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GAME = os.path.join(ROOT, "build", "kickline")


def stored_level(data):
    path = os.path.join(data, "SaveFile.json")
    if not os.path.exists(path):
        return 1
    with open(path) as f:
        return json.load(f).get("PlayerData", {}).get("CurrentLevel", 1)


def won_levels(log):
    won = []
    if not os.path.exists(log):
        return won
    with open(log) as f:
        for line in f:
            if not line.endswith("\n"):
                break  # the line the kill cut short
            e = json.loads(line)
            if e["name"] == "stage_success":
                won.append(int(e["attributes"]["stage_level"]))
    return won


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 100
    rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 1)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen")
    problems, killed = [], 0
    with tempfile.TemporaryDirectory() as data:
        log = os.path.join(data, "analytics.jsonl")
        for run in range(runs):
            before = stored_level(data)
            p = subprocess.Popen([GAME, "--headless", "--autoplay", "--data-dir", data, "--log-level", "none",
                                  "--analytics-log", log], stdout=subprocess.DEVNULL, env=env)
            time.sleep(rng.uniform(0, 1.5))
            if p.poll() is None:
                p.send_signal(signal.SIGKILL)
                killed += 1
            p.wait()
            for name in ("SaveFile.json", "Preferences.json"):
                path = os.path.join(data, name)
                if os.path.exists(path):
                    try:
                        with open(path) as f:
                            json.load(f)
                    except ValueError as e:
                        problems.append(f"run {run}: {name} unreadable: {e}")
            aside = [n for n in os.listdir(data) if ".corrupt-" in n]
            if aside:
                problems.append(f"run {run}: moved aside as damaged: {aside}")
            level, won = stored_level(data), won_levels(log)
            if won and level <= max(won):
                problems.append(f"run {run}: stored level {level}, but level {max(won)} was won")
            if level < before:
                problems.append(f"run {run}: stored level went back from {before} to {level}")
        final = subprocess.run([GAME, "--headless", "--frames", "60", "--data-dir", data, "--log-level", "warning"],
                               capture_output=True, text=True, env=env)
        said = [l for l in final.stderr.splitlines() if not re.search(r"GameAnalytics keys are not set", l)]
        if final.returncode != 0 or said:
            problems.append(f"the next launch: status {final.returncode}, said {said}")
        print(f"{runs} runs, {killed} killed mid-run, stored level at the end {stored_level(data)}")
    for p in problems:
        print(p)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
