#!/usr/bin/python3
"""The busy-room frame cost in the browser against the native build, measured in one run.

    bench/web/compare.py NATIVE_BUILD WEB_BENCH_DIR [--core N] [--rounds N]

Runs NATIVE_BUILD/bench/bench_busy_room and the same workload built for the browser
(WEB_BENCH_DIR: build-web/game/bench, from scripts/web.sh bench) in headless Chromium
(SwiftShader, one renderer process), in turns, each pinned to one core, and prints the mean frame
milliseconds of each and their ratio, browser / native."""
import argparse
import functools
import http.server
import json
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket

LINE = re.compile(r"busy_room (\w+) frame_ms_mean=([0-9.]+) frame_ms_worst=([0-9.]+)")


def native(binary, core):
    out = subprocess.run(["taskset", "-c", str(core), binary, "--benchmark_filter=BusyRoom"],
                         capture_output=True, text=True, check=True).stdout
    figures = {}
    for line in out.splitlines():
        m = re.search(r"BusyRoom/(\w+).*frame_ms_mean=([0-9.]+)m?.*frame_ms_worst=([0-9.]+)(m?)", line)
        if m:
            figures[m.group(1)] = (float(m.group(2)), float(m.group(3)))
    return figures


def browser(site, core, timeout=300):
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    handler = functools.partial(Quiet, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    profile = tempfile.mkdtemp()
    chrome = subprocess.Popen(
        ["taskset", "-c", str(core), "chromium", "--headless=new", "--use-angle=swiftshader",
         "--enable-unsafe-swiftshader", "--no-sandbox", "--no-first-run", "--mute-audio",
         "--remote-debugging-port=0", f"--user-data-dir={profile}", "about:blank"],
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        port = None
        for line in chrome.stderr:
            m = re.search(r"ws://127.0.0.1:(\d+)/", line)
            if m:
                port = m.group(1)
                break
        tabs = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json"))
        ws = websocket.create_connection([t for t in tabs if t["type"] == "page"][0]["webSocketDebuggerUrl"])
        ws.send(json.dumps({"id": 1, "method": "Runtime.enable"}))
        ws.send(json.dumps({"id": 2, "method": "Page.navigate",
                            "params": {"url": f"http://127.0.0.1:{server.server_port}/index.html"}}))
        figures, deadline = {}, time.time() + timeout
        ws.settimeout(timeout)
        while len(figures) < 2 and time.time() < deadline:
            msg = json.loads(ws.recv())
            if msg.get("method") != "Runtime.consoleAPICalled":
                continue
            text = " ".join(str(a.get("value", "")) for a in msg["params"]["args"])
            m = LINE.search(text)
            if m:
                figures[m.group(1)] = (float(m.group(2)), float(m.group(3)))
        return figures
    finally:
        chrome.kill()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("native_build")
    ap.add_argument("web_bench_dir")
    ap.add_argument("--core", type=int, default=3)
    ap.add_argument("--rounds", type=int, default=3)
    args = ap.parse_args()
    rows = []
    for r in range(args.rounds):
        n = native(f"{args.native_build}/bench/bench_busy_room", args.core)
        b = browser(args.web_bench_dir, args.core)
        for name in ("busy", "stress"):
            if name in n and name in b:
                rows.append((name, n[name][0], b[name][0], b[name][0] / n[name][0]))
                print(f"round {r + 1} {name:6s} native {n[name][0]:.3f} ms  browser {b[name][0]:.3f} ms  "
                      f"ratio {b[name][0] / n[name][0]:.2f}")
    for name in ("busy", "stress"):
        ratios = sorted(row[3] for row in rows if row[0] == name)
        if ratios:
            print(f"{name}: median ratio browser / native {ratios[len(ratios) // 2]:.2f} over {len(ratios)} rounds")
    return 0 if rows else 1


if __name__ == "__main__":
    sys.exit(main())
