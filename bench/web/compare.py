#!/usr/bin/python3
"""The busy-room frame cost in the browser against the native build, measured in one run.

    taskset -c 3 bench/web/compare.py NATIVE_BUILD WEB_BENCH_DIR [--rounds N]

Runs NATIVE_BUILD/bench/bench_busy_room and the same workload built for the browser
(WEB_BENCH_DIR: build-web/game/bench, made by `scripts/web.sh bench`) in headless Chromium
(SwiftShader), in turns, and prints the mean frame milliseconds of each and their ratio, browser
over native. Pin it to one core (taskset): the browser and the benchmark inherit the pinning."""
import argparse
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from web_test import Browser, serve, wait_for  # noqa: E402

NATIVE = re.compile(r"BusyRoom/(\w+).*frame_ms_mean=([0-9.]+)m?\b")
BROWSER = re.compile(r"busy_room (\w+) frame_ms_mean=([0-9.]+)")


def native(binary):
    out = subprocess.run([binary, "--benchmark_filter=BusyRoom/(busy|stress)$"], capture_output=True, text=True,
                         check=True).stdout
    return {m.group(1): float(m.group(2)) for m in map(NATIVE.search, out.splitlines()) if m}


def browser(site, timeout=300):
    server, b = serve(site), Browser()
    try:
        b.send("Page.navigate", url=f"http://127.0.0.1:{server.server_port}/index.html")
        lines = lambda: [m for m in map(BROWSER.search, b.messages("log")) if m]  # noqa: E731
        wait_for(lambda: len(lines()) >= 2, timeout, 0.5)
        return {m.group(1): float(m.group(2)) for m in lines()}
    finally:
        b.close()
        server.shutdown()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("native_build")
    ap.add_argument("web_bench_dir")
    ap.add_argument("--rounds", type=int, default=3)
    args = ap.parse_args()
    ratios = {"busy": [], "stress": []}
    for r in range(args.rounds):
        n = native(os.path.join(args.native_build, "bench", "bench_busy_room"))
        b = browser(args.web_bench_dir)
        for name, got in ratios.items():
            if name in n and name in b:
                got.append(b[name] / n[name])
                print(f"round {r + 1} {name:6s} native {n[name]:.3f} ms  browser {b[name]:.3f} ms  "
                      f"ratio {got[-1]:.2f}")
    for name, got in ratios.items():
        if got:
            print(f"{name}: median ratio browser / native {sorted(got)[len(got) // 2]:.2f} over {len(got)} rounds")
    return 0 if all(ratios.values()) else 1


if __name__ == "__main__":
    sys.exit(main())
