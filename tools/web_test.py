#!/usr/bin/python3
"""Browser test of Kickline's web build: loads the site in headless Chromium on an emulated phone,
plays it with touches over the DevTools protocol and checks what the page and the game do.

usage: /usr/bin/python3 tools/web_test.py SITE_DIR [--screenshots DIR]
"""
import argparse, base64, functools, http.server, json, os, re, shutil, signal
import subprocess, sys, tempfile, threading, time, urllib.request, zlib

import websocket

CENTRE = (195, 560)
# The probe's C string, read from the heap when UTF8ToString is not exported.
PROBE_JS = """(()=>{if(!window.Module||!Module.calledRun||!Module._kl_probe)return null;
const p=Module._kl_probe();if(Module.UTF8ToString)return JSON.parse(Module.UTF8ToString(p));
const h=Module.HEAPU8;let e=p;while(h[e])e++;return JSON.parse(new TextDecoder().decode(h.slice(p,e)));})()"""
ANALYTICS_JS = "(()=>{try{return Module.FS.readFile('/analytics.jsonl',{encoding:'utf8'})}catch(e){return ''}})()"
LEVEL_JS = ("(()=>{try{return JSON.parse(Module.FS.readFile('/data/SaveFile.json',{encoding:'utf8'}))"
            ".PlayerData.CurrentLevel}catch(e){return null}})()")


def wait_for(fn, timeout, interval=0.05):
    """Polls fn until it returns something truthy; returns that, or None after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = fn()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(interval)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Browser:
    """One headless Chromium with a fresh profile, driven over the DevTools protocol; every console
    message and exception lands in self.log as (kind, text)."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="kl-webtest-profile-")
        self.proc = subprocess.Popen(
            # The software GPU can take seconds a frame on a busy machine: no watchdog kills it.
            ["chromium", "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
             "--disable-gpu-watchdog", "--disable-gpu-process-crash-limit", "--no-sandbox", f"--user-data-dir={self.profile}", "--remote-debugging-port=0",
             "--no-first-run", "--mute-audio", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        self.log, self.replies, self.next_id, self.hung = [], {}, 0, False
        self.cond = threading.Condition()
        page = wait_for(self._page_target, 60, 0.2)
        if not page:
            self.close()
            raise RuntimeError("Chromium did not offer a page to debug")
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], suppress_origin=True)
        threading.Thread(target=self._read, daemon=True).start()
        for domain in ("Runtime", "Log", "Page"):
            self.send(f"{domain}.enable")
        self.send("Emulation.setDeviceMetricsOverride", width=390, height=844, deviceScaleFactor=3, mobile=True)
        self.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def _page_target(self):
        """The page to drive, once Chromium has written the port it picked into the profile."""
        try:
            with open(os.path.join(self.profile, "DevToolsActivePort")) as f:
                port = f.readline().strip()
            with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=2) as r:
                return next((t for t in json.load(r) if t["type"] == "page"), None)
        except (OSError, ValueError):
            return None

    def _read(self):
        while True:
            try:
                msg = json.loads(self.ws.recv())
            except Exception:
                return
            method, params = msg.get("method"), msg.get("params", {})
            if "id" in msg:
                with self.cond:
                    self.replies[msg["id"]] = msg
                    self.cond.notify_all()
            elif method == "Runtime.consoleAPICalled":
                text = " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"])
                self.log.append((params["type"], text))
            elif method == "Runtime.exceptionThrown":
                d = params["exceptionDetails"]
                self.log.append(("exception", d.get("exception", {}).get("description", d.get("text", ""))))
            elif method == "Log.entryAdded" and params["entry"]["level"] == "error":
                entry = params["entry"]
                self.log.append(("error", f"{entry['text']} {entry.get('url', '')}".strip()))

    def send(self, method, timeout=30, **params):
        # A page that stopped answering fails every later call at once instead of after a timeout each.
        need(not self.hung, "the page stopped answering the DevTools protocol")
        self.next_id += 1
        i = self.next_id
        self.ws.send(json.dumps({"id": i, "method": method, "params": params}))
        with self.cond:
            if not self.cond.wait_for(lambda: i in self.replies, timeout):
                self.hung = True
                raise Fault(f"no reply to {method} within {timeout} s")
            reply = self.replies.pop(i)
        if "error" in reply:
            raise RuntimeError(f"{method}: {reply['error']}")
        return reply.get("result", {})

    def eval(self, expression):
        """The value of a page expression; None when it throws or the page is between documents."""
        try:
            result = self.send("Runtime.evaluate", expression=expression, returnByValue=True)
        except RuntimeError:
            return None
        return None if "exceptionDetails" in result else result["result"].get("value")

    def probe(self):
        return self.eval(PROBE_JS)

    def frame(self):
        return (self.probe() or {}).get("frame", -1)

    def wait_frames(self, n, timeout=10):
        start = self.frame()
        return wait_for(lambda: self.frame() >= start + n, timeout)

    def load(self, url=None, timeout=60):
        """Navigates to url (or reloads) and waits for the game's 5th frame; returns the time from
        navigation to the first frame in ms. The marker tells the old page from the new one."""
        self.eval("window.klOldPage = true")
        start = time.monotonic()
        if url:
            self.send("Page.navigate", url=url)
        else:
            self.send("Page.reload")
        need(wait_for(lambda: self.eval("!window.klOldPage") and self.frame() >= 1, timeout), "the game drew no frame")
        first = (time.monotonic() - start) * 1000
        need(wait_for(lambda: self.frame() >= 5, timeout), "the game stopped before its 5th frame")
        return first

    def touch(self, kind, *points):
        """points: (x, y, id) of every finger down for a touchStart or touchMove, of the lifted
        fingers for a touchEnd (Chromium lifts the points a touchEnd lists, all when it lists none)."""
        self.send("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"x": x, "y": y, "id": i} for x, y, i in points])

    def messages(self, kind):
        return [text for k, text in self.log if k == kind]

    def errors(self, since=0):
        return [text for k, text in self.log[since:] if k in ("error", "exception")]

    def close(self):
        try:
            self.ws.close()
        except Exception:
            pass
        try:
            os.killpg(self.proc.pid, signal.SIGKILL)  # the browser and its helper processes
        except ProcessLookupError:
            pass
        self.proc.wait(timeout=10)
        shutil.rmtree(self.profile, ignore_errors=True)


class Fault(Exception):
    pass


def need(condition, problem):
    if not condition:
        raise Fault(problem)


def png_pixels(data):
    """The pixels of an 8-bit RGB/RGBA non-interlaced PNG, as bytes objects (standard library only)."""
    need(data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG")
    at, idat = 8, b""
    while at < len(data):
        length = int.from_bytes(data[at:at + 4], "big")
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, interlace = (int.from_bytes(body[0:4], "big"),
                                                       int.from_bytes(body[4:8], "big"), body[8], body[9], body[12])
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    need(depth == 8 and colour in (2, 6) and not interlace, f"unexpected PNG format {depth}/{colour}/{interlace}")
    bpp, raw = 3 if colour == 2 else 4, zlib.decompress(idat)
    stride, prev, pixels = width * (3 if colour == 2 else 4), bytearray(width * bpp), []
    for y in range(height):
        kind, row = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = row[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                row[i] = (row[i] + a) & 255
            elif kind == 2:
                row[i] = (row[i] + b) & 255
            elif kind == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        pixels += [bytes(row[i:i + 3]) for i in range(0, stride, bpp)]
        prev = row
    return pixels


def screenshot(b, name, folder):
    """Saves the view as NAME.png when a folder is given and checks it is not blank by decoding it:
    a drawn scene has many colours and none covers almost all of it; a blank canvas is one colour."""
    data = base64.b64decode(b.send("Page.captureScreenshot", format="png")["data"])
    if folder:
        with open(os.path.join(folder, f"{name}.png"), "wb") as f:
            f.write(data)
    counts = {}
    for p in png_pixels(data):
        counts[p] = counts.get(p, 0) + 1
    top = max(counts.values()) / sum(counts.values())
    need(len(counts) >= 16 and top < 0.9, f"{name} looks blank: {len(counts)} colours, one covers {top:.0%}")


def analytics(b):
    return b.eval(ANALYTICS_JS) or ""


def turn(a, b):
    """The difference of two angles in degrees, across the 0/360 wrap."""
    return abs((a - b + 180) % 360 - 180)


def slide(b, start, end, steps, finger=1, others=(), until=None):
    """Moves one finger from start to end in steps, each once the game has drawn 2 frames (it reads
    input once a frame); other fingers stay put. Stops early when until(probe) holds."""
    for k in range(1, steps + 1):
        x, y = (round(s + (e - s) * k / steps) for s, e in zip(start, end))
        b.touch("touchMove", *others, (x, y, finger))
        need(b.wait_frames(2), "the game stopped drawing")
        probe = b.probe()
        if until and until(probe):
            break
    return probe


def check_load(b, url):
    first = b.load(url)
    need(not b.errors(), f"console errors: {b.errors()}")
    return f"navigation to first frame {first:.0f} ms"


def check_music_arrives(b):
    # The music is a package of its own that the page loads beside the game.
    found = wait_for(lambda: b.eval("(()=>{try{return Module.FS.readdir('/resources/Sounds')"
                                    ".filter(n=>n.startsWith('Music')).length}catch(e){return 0}})()"), 30, 0.2)
    need(found, "no music loops in the page's files within 30 s")
    need(not b.errors(), f"console errors: {b.errors()}")
    return f"{found} loops"


def check_tap_starts(b):
    b.touch("touchStart", (*CENTRE, 1))
    b.touch("touchEnd")
    need(wait_for(lambda: "stage_start" in analytics(b), 5), "no stage_start event within 5 s")


def check_bad_autoplay(b, url):
    mark = len(b.log)
    b.load(url + "?autoplay=abc")
    warned = [t for k, t in b.log[mark:] if k == "warning" and "Ignoring ?autoplay=abc" in t]
    need(warned, "no console warning about ?autoplay=abc")
    need(not b.errors(mark), f"console errors: {b.errors(mark)}")


def check_damaged_save(b, url):
    b.load(url)
    b.eval("Module.FS.writeFile('/data/SaveFile.json', '{not json');"
           "Module.onPersisted = () => { window.klPersisted = true }; Module.klPersist()")
    need(wait_for(lambda: b.eval("window.klPersisted"), 10), "the data folder was not written out")
    mark = len(b.log)
    b.load()
    warned = [t for k, t in b.log[mark:] if k == "warning" and "SaveFile.json" in t and "kept as" in t]
    need(warned, "no warning naming the damaged save and the copy kept aside")
    files = b.eval("Module.FS.readdir('/data')") or []
    need(any(f.startswith("SaveFile.json.corrupt-") for f in files), f"no copy kept aside in /data: {files}")
    return warned[0]


def check_missing_data(b, site):
    folder = tempfile.mkdtemp(prefix="kl-webtest-site-")
    for name in os.listdir(site):
        if name != "kickline.data":
            os.symlink(os.path.join(site, name), os.path.join(folder, name))
    server = serve(folder)
    try:
        b.send("Page.navigate", url=f"http://127.0.0.1:{server.server_address[1]}/index.html")
        text = wait_for(lambda: "kickline.data" in (b.eval("document.body.innerText") or "") and
                        b.eval("document.body.innerText"), 10)
        need(text, "the page does not name kickline.data within 10 s")
        time.sleep(1)  # a game that starts anyway would do so by now
        need(not b.eval("!!(window.Module && Module.calledRun)"), "the game started without its data")
        return " ".join(text.split())
    finally:
        server.shutdown()
        server.server_close()
        shutil.rmtree(folder, ignore_errors=True)


def check_no_webgl2(b, url):
    # A browser without WebGL2: its canvas hands out no such context.
    b.send("Page.addScriptToEvaluateOnNewDocument", source="""(() => { const get = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
            return kind === 'webgl2' ? null : get.call(this, kind, ...rest); }; })()""")
    b.send("Page.navigate", url=url)
    text = wait_for(lambda: "WebGL2" in (b.eval("document.body.innerText") or "") and
                    b.eval("document.body.innerText"), 10)
    need(text, "the page does not say that WebGL2 is missing within 10 s")
    need(not b.eval("!!window.Module"), "the game was loaded without WebGL2")
    return " ".join(text.split())


def check_drag_turns(b, url):
    b.load(url + "?analytics=1")
    # The level starts with a press that turns the view until nothing is under the cross-hair before
    # its release: a plain tap would kick an enemy standing there, and the checks below need it up.
    b.touch("touchStart", (*CENTRE, 1))
    probe = slide(b, CENTRE, (CENTRE[0] + 60, CENTRE[1]), 6)
    if probe["aimed"]:
        probe = slide(b, (CENTRE[0] + 60, CENTRE[1]), (CENTRE[0] + 180, CENTRE[1]), 15, until=lambda p: not p["aimed"])
    b.touch("touchEnd")
    need(not probe["aimed"], f"the view cannot be turned off '{probe['aimed']}'")
    need(wait_for(lambda: "stage_start" in analytics(b), 5), "no stage_start event")
    b.wait_frames(10)
    need("stage_success" not in analytics(b), "the level was won by a release with nothing aimed")
    b.touch("touchStart", (195, 600, 1))
    b.wait_frames(2)
    before = b.probe()
    probe = slide(b, (195, 600), (300, 600), 8)
    need(probe["pointerDown"], "the probe does not see the finger down")
    need(turn(probe["yaw"], before["yaw"]) > 5, f"yaw moved {turn(probe['yaw'], before['yaw']):.1f} degrees")
    return f"yaw {before['yaw']:.1f} -> {probe['yaw']:.1f}"


def check_second_finger(b, folder):
    """In a level in play: a first finger drags, a second one comes, moves and goes."""
    b.touch("touchStart", (195, 600, 1))
    b.wait_frames(2)
    slide(b, (195, 600), (240, 600), 3)
    first = (240, 600, 1)
    before = b.probe()

    def unchanged(when):
        p = b.probe()
        need(p["pointerDown"], f"{when}: the first finger is no longer down")
        need(turn(p["yaw"], before["yaw"]) <= 0.5 and turn(p["pitch"], before["pitch"]) <= 0.5,
             f"{when}: the view moved from {before['yaw']}/{before['pitch']} to {p['yaw']}/{p['pitch']}")
        need(max(abs(u - v) for u, v in zip(p["pointer"], before["pointer"])) <= 1,
             f"{when}: the pointer jumped from {before['pointer']} to {p['pointer']}")

    b.touch("touchStart", first, (100, 300, 2))
    b.wait_frames(2)
    slide(b, (100, 300), (50, 200), 6, finger=2, others=[first])
    unchanged("second finger moving")
    screenshot(b, "aim", folder)  # taken here: the first finger is down, the view turned
    b.touch("touchEnd", (50, 200, 2))
    b.wait_frames(3)
    unchanged("second finger lifted")
    b.touch("touchEnd")


def steer_onto_enemy(b, at, tries=60):
    """Drags finger 1 (down at `at`) until the cross-hair rests on an enemy, steered by the probe's
    direction to the nearest one (which may have walked up meanwhile). The view's gain, degrees per
    CSS px sideways and up, is learnt from each move."""
    gain, (x, y) = [0.4, 0.2], at
    for _ in range(tries):
        p = b.probe()
        if p["aimed"] or not p["enemy"]:
            return p
        right, up = p["enemy"]
        dx = max(-40.0, min(40.0, right / gain[0]))
        dy = max(-40.0, min(40.0, -up / gain[1]))  # a finger moving up looks up
        x, y = max(5.0, min(385.0, x + dx)), max(5.0, min(839.0, y + dy))
        b.touch("touchMove", (round(x), round(y), 1))
        need(b.wait_frames(2), "the game stopped drawing")
        q = b.probe()
        if not q["enemy"]:
            continue
        for axis, moved, step in ((0, right - q["enemy"][0], dx), (1, up - q["enemy"][1], -dy)):
            if abs(step) >= 3 and moved * step > 0:
                gain[axis] = abs(moved / step)
    return b.probe()


def check_release_kicks(b, folder):
    probe = steer_onto_enemy(b, (300, 600))
    need(probe["aimed"], f"found nothing under the cross-hair (the nearest enemy at {probe['enemy']})")
    b.touch("touchEnd")
    b.wait_frames(1)
    screenshot(b, "grab_line", folder)  # the line flies out to the enemy
    acted = wait_for(lambda: (b.probe() or {}).get("acting") or "stage_success" in analytics(b), 10)
    need(acted, f"releasing on '{probe['aimed']}' did nothing within 10 s")
    need(wait_for(lambda: "stage_success" in analytics(b), 15), "no stage_success within 15 s")
    return f"kicked '{probe['aimed']}'"


def check_win_screenshot(b, folder):
    b.wait_frames(45)  # the win panel's entrance is over
    screenshot(b, "win", folder)


def check_rotation(b):
    """Turning the phone: a landscape screen shows a 9:16 column at the full height, and back."""
    sizes = [(844, 390, [round(390 * 9 / 16) * 3, 390 * 3]), (390, 844, [390 * 3, 844 * 3])]
    for width, height, drawable in sizes:
        b.send("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=3, mobile=True)
        need(wait_for(lambda: (b.probe() or {}).get("screen") == drawable, 10),
             f"at {width} x {height} the game draws {(b.probe() or {}).get('screen')}, not {drawable}")
    return "landscape 657 x 1170, portrait 1170 x 2532"


def check_storage(b):
    need(wait_for(lambda: b.eval(LEVEL_JS) == 2, 10), f"the stored level is {b.eval(LEVEL_JS)}, not 2")
    time.sleep(1)  # the game writes the data folder out to IndexedDB in the background
    b.load()
    level = b.eval(LEVEL_JS)
    need(level == 2, f"after a reload the stored level is {level}")


def check_autoplay(b, url):
    # The bot plays in real time, and the software GPU's frames at the phone's full resolution
    # would slow a small machine's game clock; this check is about the bot, so the screen is the
    # phone's in CSS pixels only.
    b.send("Emulation.setDeviceMetricsOverride", width=390, height=844, deviceScaleFactor=1, mobile=True)
    b.load(url + "?autoplay=3")
    need(wait_for(lambda: any(t.startswith("kickline exited") for t in b.messages("log")), 240, 0.5),
         "the program did not exit within 240 s")
    won = [t for t in b.messages("log") if re.match(r"^level \d+: won", t)]
    for line in won:
        print("   ", line)
    need(len(won) == 3, f"{len(won)} levels reported won, not 3")
    need("kickline exited with status 0" in b.messages("log") and b.eval("window.klExitCode") == 0,
         f"exit status {b.eval('window.klExitCode')}")
    need(not b.errors(), f"console errors: {b.errors()}")


class Results:
    def __init__(self):
        self.passed = self.failed = 0

    def run(self, name, fn, *args):
        start = time.monotonic()
        try:
            detail, problem = fn(*args), None
        except Exception as e:  # a Fault is a failed check; anything else is one too
            detail, problem = None, str(e) if isinstance(e, Fault) else f"{type(e).__name__}: {e}"
        ms = (time.monotonic() - start) * 1000
        if problem:
            self.failed += 1
            print(f"FAIL: {name}: {problem} ({ms:.0f} ms)", flush=True)
        else:
            self.passed += 1
            print(f"ok: {name}{': ' + detail if detail else ''} ({ms:.0f} ms)", flush=True)
        return not problem


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--screenshots", metavar="DIR")
    args = parser.parse_args()
    # A SIGTERM (a timeout around the run) still closes the browsers and the server below.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    site = os.path.abspath(args.site)
    if args.screenshots:
        os.makedirs(args.screenshots, exist_ok=True)
    start, results, browsers = time.monotonic(), Results(), []
    server = serve(site)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"

    def browser():
        browsers.append(Browser())
        return browsers[-1]

    try:
        # The page, its start, a stray second finger and its failure modes, in one profile.
        b = browser()
        results.run("the game loads on a phone without console errors", check_load, b, url + "?analytics=1")
        results.run("screenshot of the main panel is not blank", screenshot, b, "main_panel", args.screenshots)
        results.run("the music arrives beside the game", check_music_arrives, b)
        results.run("a tap starts level 1", check_tap_starts, b)
        results.run("a second finger changes nothing (aim screenshot)", check_second_finger, b, args.screenshots)
        results.run("a bad ?autoplay value is ignored with a warning", check_bad_autoplay, b, url)
        results.run("a damaged save is kept aside and the game runs", check_damaged_save, b, url)
        results.run("a missing kickline.data is named on the page", check_missing_data, b, site)
        results.run("a browser without WebGL2 is told so", check_no_webgl2, b, url)
        # Play with touches in a fresh profile, quickly (the enemy walks up meanwhile): aim, a kick, a
        # win, a reload.
        b = browser()
        results.run("a drag turns the view", check_drag_turns, b, url)
        results.run("a release on an enemy kicks it and wins level 1", check_release_kicks, b, args.screenshots)
        results.run("screenshot of the win panel is not blank", check_win_screenshot, b, args.screenshots)
        results.run("the stored level survives a reload", check_storage, b)
        results.run("turning the phone keeps the layout", check_rotation, b)
        # The bot, in a fresh profile so it starts at level 1.
        results.run("?autoplay=3 plays three levels and exits", check_autoplay, browser(), url)
    except Exception as e:  # a browser that would not start
        results.failed += 1
        print(f"FAIL: the test harness: {type(e).__name__}: {e}")
    finally:
        for b in browsers:
            b.close()
        server.shutdown()
        server.server_close()
    print(f"total {time.monotonic() - start:.1f} s")
    print(f"{results.passed} passed, {results.failed} failed")
    sys.exit(1 if results.failed else 0)


if __name__ == "__main__":
    main()
