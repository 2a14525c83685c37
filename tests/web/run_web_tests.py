#!/usr/bin/python3
"""The web build played in Chromium at phone sizes (make test-web). Each session has its own browser
profile (a new player's storage) and the local server serving build/web on 127.0.0.1 with its time,
promo-code and probe endpoints; the game is driven through window.mewstack.command (driver.js).

Sessions, at 390x844 and 412x915 with touch emulation, one in English and one in Spanish:
  a new player from the consent dialog through the tutorial to the first landed cat, that run toppled;
  a returning player's run to a topple; a reload keeps coins, unlocks and furniture;
and in the second session: rotation (the screen letterboxed, real touches reaching its buttons) and the
page hidden (another tab in front: the run stands still, the store is saved, a reload keeps it);
and in the first session also: the daily wheel on the server's clock, a promo code redeemed against
the server, 20 reloads at random moments of runs (no committed value lost, the store never damaged),
offline after the first visit (the server stopped: the service worker serves the page, which plays).
On the page's virtual clock (?clock=virtual), the consent dialog, the lobby, the room and a run against
the desktop's headless frames after the same script, within the windowed test's tolerance, at 540x960
(the lobby and the run also at 1080x2400).
Pictures go to build/web-tests/ to be looked at.  Usage: run_web_tests.py [session-name…]
"""
import base64
import json
import os
import random
import sqlite3
import subprocess
import sys
import tempfile
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from chromium import Browser, DevToolsError  # noqa: E402
from localserver import LocalServer  # noqa: E402
import pictures  # noqa: E402

ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
DESKTOP = os.environ.get("MEWSTACK_BUILD", os.path.join(ROOT, "build", "default"))
WEB = os.environ.get("MEWSTACK_WEB", os.path.join(ROOT, "build", "web"))
OUT = os.path.join(ROOT, "build", "web-tests")
DRIVER = open(os.path.join(HERE, "driver.js")).read()
CODES = [("WEBCOINS100", "c:100")]
# Two hours ahead of this machine's clock: a wheel spun now waits 22 hours by the server's time (24 by
# the page's own clock).
SERVER_AHEAD = 2 * 3600
SEED = 5

failures = []


current = {}


def step(name):
    def wrap(fn):
        def run(*args, **kw):
            t0 = time.time()
            try:
                fn(*args, **kw)
                print(f"web-test: {name}: ok ({time.time() - t0:.1f} s)", flush=True)
                return True
            except Exception as e:  # one failed step is reported; the session's later steps still run
                failures.append(name)
                print(f"web-test: {name}: FAILED ({time.time() - t0:.1f} s): {e}", flush=True)
                traceback.print_exc()
                page = current.get("page")
                if page:
                    try:
                        os.makedirs(OUT, exist_ok=True)
                        shot = os.path.join(OUT, "failure-" + "".join(c if c.isalnum() else "-" for c in name)[:80] + ".png")
                        page.screenshot(shot)
                        print(f"web-test: the page at the failure: {shot}; its log:\n  " + "\n  ".join(page.console[-15:]))
                    except Exception:
                        pass
                return False
        return run
    return wrap


class Session:
    def __init__(self, name, width, height, lang, server, scale=3, query=""):
        self.name, self.width, self.height, self.lang, self.server = name, width, height, lang, server
        self.browser = Browser()
        self.page = self.browser.new_page()
        self.page.phone(width, height, scale)
        current["page"] = self.page
        self.url = f"{server.origin}/?lang={lang}&seed={SEED}{query}"

    def start(self):
        self.page.goto(self.url, 90)
        self.inject()

    def reload(self):
        self.page.reload(90)
        self.inject()

    def inject(self):
        self.page.eval(DRIVER)

    def js(self, expression, timeout=180):
        return self.page.eval(expression, timeout)

    def state(self):
        return self.js("play.full()")

    def prefs(self):
        return self.js("play.prefs()")

    def flushed(self, timeout=10):
        """Waits until the page's last copy of the store to IndexedDB has finished."""
        end = time.time() + timeout
        while time.time() < end:
            if not self.js("mewstack.storage().copying"):
                return
            time.sleep(0.05)
        raise AssertionError("the store's copy to IndexedDB never finished")

    def shot(self, label):
        """The game's own frame (the screenshot command in the page), saved under build/web-tests."""
        path = f"/tmp/{label}.png"
        self.page.ok({"cmd": "screenshot", "path": path})
        b64 = self.js(f"(() => {{ const d = Module.FS.readFile('{path}'); let s = '';"
                      " for (let i = 0; i < d.length; i += 32768) s += String.fromCharCode.apply(null, d.subarray(i, i + 32768));"
                      " return btoa(s); })()")
        data = base64.b64decode(b64)
        os.makedirs(OUT, exist_ok=True)
        with open(os.path.join(OUT, f"{self.name}-{label}.png"), "wb") as f:
            f.write(data)
        return data

    def close(self):
        self.page.close()
        self.browser.close()


def check(cond, what):
    if not cond:
        raise AssertionError(what)


def new_player(s):
    @step(f"{s.name}: a new player from consent through the tutorial to the first landed cat")
    def run():
        s.start()
        s.page.ok({"cmd": "waitfor", "name": "ConsentAdultButton", "seconds": 30})  # asked first
        s.page.ok({"cmd": "advance", "seconds": 1})
        s.shot("consent")
        s.js("play.lobby()")
        check(s.js("play.tutorial()"), "a new player meets granny's letter")
        s.js("play.startRun()")
        after = s.js("play.drop(false)")
        st = s.state()
        check(st["score"] == 1, f"the first cat landed: score {st['score']}")
        s.shot("run")
        s.js("play.topple()")
        prefs = s.prefs()
        check(prefs.get("UNDERAGE_KEY", {}).get("value") == 0, "the consent answer is kept")
        check(prefs.get("TUTORIAL_COMPLETE_KEY", {}).get("value") == 1, "the tutorial is complete")
    return run()


def returning_player(s):
    @step(f"{s.name}: a returning player's run to a topple")
    def run():
        s.reload()
        s.js("play.lobby()")
        check(not s.js("play.tutorial()"), "no letter for a returning player")
        s.js("play.closeWheel()")
        s.shot("lobby")
        s.js("play.startRun()")
        for _ in range(3):
            s.js("play.drop(false)")
        check(s.state()["score"] >= 3, "three cats landed")
        s.js("play.topple()")
    return run()


def reload_keeps(s):
    @step(f"{s.name}: a reload keeps coins, unlocks and furniture")
    def run():
        s.js("play.advance(1)")
        s.flushed()
        before = s.prefs()
        s.reload()
        s.js("play.lobby()")
        after = s.prefs()
        kept = [k for k in before if k.startswith(("PLAYER_COINS", "SKINS_", "FACES_")) or "FURNITURE" in k.upper()
                or "UNLOCK" in k.upper()]
        check("PLAYER_COINS_KEY" in kept, f"coins are stored: {sorted(before)}")
        for k in kept:
            check(after.get(k) == before[k], f"{k}: {before[k]} before the reload, {after.get(k)} after")
    return run()


def popups(s):
    return s.js("play.cmd({cmd: 'state', fields: ['shell']})")["shell"]["popups"]


def css_point(s, name):
    """Where the centre of a shown object lies on the page, in CSS pixels: the game's screen is
    letterboxed into the canvas, centred, as large as it fits."""
    x, y = s.page.ok({"cmd": "get", "name": name})["screen"]
    sw, sh = s.page.ok({"cmd": "window"})["screen"]
    left, top, width, height, cw, ch = s.js("(() => { const c = document.getElementById('canvas');"
                                            " const r = c.getBoundingClientRect();"
                                            " return [r.left, r.top, r.width, r.height, c.width, c.height]; })()")
    scale = min(cw / sw, ch / sh)
    return (left + ((cw - sw * scale) / 2 + x * scale) * width / cw,
            top + ((ch - sh * scale) / 2 + y * scale) * height / ch)


def sound(s):
    """The state of the page's sound output (the browser runs it apart from the game's frames)."""
    return s.js("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'")


def hidden_page(s):
    @step(f"{s.name}: the page hidden pauses the run and saves it; a reload right after keeps it")
    def run():
        s.js("play.closeWheel()")
        s.js("play.startRun()")
        s.js("play.drop(false)")
        coins = s.prefs()["PLAYER_COINS_KEY"]["value"]
        check(sound(s) == "running", f"the page plays sound: {sound(s)}")
        x0 = s.state()["catInPlayX"]
        s.js("play.advance(0.3)")
        check(s.state()["catInPlayX"] != x0, "the next cat slides while the page shows")
        before = s.page.ok({"cmd": "advance", "seconds": 0.05})["time"]
        # Another tab to the front, as when the player switches apps: this page is hidden.
        other = s.browser.new_page()
        try:
            s.browser.activate(other)
            check(s.js("document.visibilityState") == "hidden", "the page is hidden")
            check(sound(s) == "suspended", f"the sound stops with the game: {sound(s)}")
            x0 = s.state()["catInPlayX"]
            time.sleep(0.5)
            check(s.state()["catInPlayX"] == x0, "the run stands still while the page is hidden")
            check(any("Page hidden: progress saved" in line for line in s.page.console), "the store is committed")
            s.flushed()  # and its copy reaches IndexedDB in the hidden page
        finally:
            s.browser.activate(s.page)
            s.browser.close_page(other)
        # Shown again, the run goes on from where it stood: the time away is no frame of its own (it
        # was one of 1/3 s, the longest a frame may be).
        away = s.page.ok({"cmd": "advance", "seconds": 0.05})["time"] - before
        check(away < 0.3, f"{away:.3f} s of game time passed across the hidden half second")
        s.js("play.advance(0.2)")
        check(sound(s) == "running", f"the sound comes back with the page: {sound(s)}")
        s.reload()
        s.js("play.lobby()")
        got = s.prefs()["PLAYER_COINS_KEY"]["value"]
        check(got == coins, f"the coins of the landed cat survive the reload: {coins} before, {got} after")
    return run()


def rotation(s):
    @step(f"{s.name}: the game's screen follows rotation, letterboxed in landscape")
    def run():
        def turn(width, height, kind, angle):
            s.page.send("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=3,
                        mobile=True, screenOrientation={"type": kind, "angle": angle})
            s.js("play.advance(0.5)")
            return s.page.ok({"cmd": "window"})["screen"]
        portrait = turn(s.width, s.height, "portraitPrimary", 0)
        k = 2  # the canvas's density on this 3x device: the page caps it at 2x
        check(portrait == [s.width * k, s.height * k], f"portrait: the whole canvas, {portrait}")
        # Turned: the canvas follows at the device's density; the same screen letterboxes into it.
        check(turn(s.height, s.width, "landscapePrimary", 90) == portrait, "the game keeps its screen")
        canvas = s.js("[document.getElementById('canvas').width, document.getElementById('canvas').height]")
        check(canvas == [s.height * k, s.width * k], f"the canvas follows the rotation: {canvas}")
        # Real touches on the turned page reach the buttons drawn there. (The wheel, opening by itself
        # in a returning player's lobby, takes the first touch for itself, and for 0.3 s after it
        # closes nothing under it takes one: it is closed first, and that moment waited out.)
        s.js("play.closeWheel()")
        s.js("play.advance(0.5)")
        s.page.touch(*css_point(s, "btnSettings"), between=lambda: s.js("play.advance(0.1)"))
        s.js("play.advance(0.5)")
        check(popups(s) == ["Settings_Popup"], f"a touch on the gear opens the settings: {popups(s)}")
        s.page.screenshot(os.path.join(OUT, f"{s.name}-landscape-page.png"))
        s.page.touch(*css_point(s, "btnCloseSettings"), between=lambda: s.js("play.advance(0.1)"))
        s.js("play.advance(0.5)")
        check(popups(s) == [], f"a touch on its close button closes them: {popups(s)}")
        check(turn(s.width, s.height, "portraitPrimary", 0) == portrait, "back in portrait")
    return run()


def daily_wheel(s):
    @step(f"{s.name}: the daily wheel on the server's clock")
    def run():
        s.js("play.lobby()")
        st = s.js("play.state()")
        if not st["dailyWheel"]["open"]:
            s.page.ok({"cmd": "tap", "name": "btnOpenDailyWheel"})
            s.js("play.advance(1)")
        check(s.js("play.active('dailyWheelContainer')"), "the wheel is ready for a first spin")
        s.page.ok({"cmd": "tap", "name": "btnSpin"})
        s.js("play.advance(4.5)")
        s.js("(async () => { const e = performance.now() + 15000; while (!(await play.active('btnCollectPrize'))) {"
             " if (performance.now() > e) throw new Error('no prize'); await play.frame(); } })()")
        s.page.ok({"cmd": "tap", "name": "btnCollectPrize"})
        s.js("play.advance(0.5)")
        cooldown = s.js("play.state()")["dailyWheel"]["cooldown"]
        day = 24 * 3600
        check(day - SERVER_AHEAD - 300 < cooldown < day - SERVER_AHEAD + 60,
              f"the wait counts from the server's time, two hours ahead of the page's: {cooldown} s")
        s.flushed()
        s.reload()
        s.js("play.lobby()")
        s.js("play.advance(2)")
        wheel = s.js("play.state()")["dailyWheel"]
        check(not wheel["open"] and day - SERVER_AHEAD - 300 < wheel["cooldown"] < day - SERVER_AHEAD + 60,
              f"after a reload too: {wheel}")
    return run()


def promo_code(s):
    @step(f"{s.name}: a promo code redeemed against the local server")
    def run():
        s.js("play.closeWheel()")
        coins = s.prefs()["PLAYER_COINS_KEY"]["value"]
        for c in ({"cmd": "tap", "name": "btnSettings"}, {"cmd": "advance", "seconds": 0.3},
                  {"cmd": "tap", "name": "btnPromoCodes"}, {"cmd": "tap", "name": "codeField"},
                  {"cmd": "type", "text": CODES[0][0]}, {"cmd": "tap", "name": "btn_redeem"}, {"cmd": "settle"}):
            s.page.ok(c)
        s.js("play.advance(1)")
        shell = s.js("play.cmd({cmd: 'state', fields: ['shell']})")["shell"]
        check(shell["promo"] == "rewards", f"the code's rewards show: {shell}")
        s.shot("promo")
        s.js("play.advance(2)")
        got = s.prefs()["PLAYER_COINS_KEY"]["value"]
        check(got == coins + 100, f"100 coins added: {coins} → {got}")
        # The browser's back gesture is the game's back key: it closes the popups one by one.
        for _ in range(6):
            if not s.js("play.cmd({cmd: 'state', fields: ['shell']})")["shell"]["popups"]:
                break
            s.js("history.back()")
            s.js("play.advance(0.5)")
        check(not s.js("play.cmd({cmd: 'state', fields: ['shell']})")["shell"]["popups"], "back closed the popups")
    return run()


def random_reloads(s, count=20):
    @step(f"{s.name}: {count} reloads at random moments of runs lose no committed value")
    def run():
        rng = random.Random(SEED)
        s.js("play.lobby()")
        for i in range(count):
            s.flushed()
            durable = s.prefs()  # read back from storage at the start: everything here is committed
            s.js("play.closeWheel()")
            s.js("play.startRun()")
            # Cats land and coins are committed meanwhile; the reload comes at a random moment.
            s.js(f"(async () => {{ const end = performance.now() + {rng.uniform(0.2, 6.0) * 1000};"
                 " while (performance.now() < end) { const a = await play.cmd({cmd:'state'});"
                 " if (a.ok && a.canDropCat && a.catInPlayX !== null && a.belowCatX !== null &&"
                 " Math.abs(a.catInPlayX - a.belowCatX) < 0.35) await play.cmd({cmd:'tap', name:'TapArea'});"
                 " else await play.frame(); } })()", timeout=30)
            last_copied = s.prefs() if not s.js("mewstack.storage().copying") else None
            s.page.reload(90, wait=True)
            s.inject()
            s.js("play.lobby()")
            after = s.prefs()
            names = s.js("Module.FS.readdir('/persist/mewstack')")
            check(not [n for n in names if "corrupt" in n], f"reload {i}: the store was moved aside: {names}")
            for k in ("PLAYER_COINS_KEY", "TUTORIAL_COMPLETE_KEY", "UNDERAGE_KEY"):
                check(k in after, f"reload {i}: {k} is gone")
            for snapshot, what in ((durable, "at the start of the run"), (last_copied, "copied before the reload")):
                if snapshot and "PLAYER_COINS_KEY" in snapshot:
                    check(after["PLAYER_COINS_KEY"]["value"] >= snapshot["PLAYER_COINS_KEY"]["value"],
                          f"reload {i}: coins {after['PLAYER_COINS_KEY']} below those {what}: {snapshot['PLAYER_COINS_KEY']}")
    return run()


def offline(s):
    @step(f"{s.name}: offline after the first visit the page reloads from the service worker and plays")
    def run():
        check(s.js("navigator.serviceWorker.ready.then(r => !!r.active)", timeout=30), "the service worker is active")
        s.server.stop()
        s.reload()
        check(s.js("!!navigator.serviceWorker.controller"), "the page came from the service worker")
        s.js("play.lobby()")
        s.js("play.startRun()")
        s.js("play.drop(false)")
        check(s.state()["score"] == 1, "a cat landed offline")
    return run()


def returning_store(path):
    """A returning player's store (past the tutorials, the wheel spun just now), as a file."""
    db = sqlite3.connect(path)
    db.executescript("""CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,
        type TEXT NOT NULL CHECK (type IN ('int','float','text')), value NOT NULL);""")
    rows = [("UNDERAGE_KEY", "int", 0), ("TUTORIAL_COMPLETE_KEY", "int", 1), ("ROOM_TUTORIAL_COMPLETE_KEY", "int", 1),
            ("PLAYER_COINS_KEY", "int", 40), ("DAILY_WHEEL_DATE_KEY", "text", time.strftime("%m/%d/%Y %H:%M:%S"))]
    db.executemany("INSERT INTO prefs VALUES (?, ?, ?)", rows)
    db.commit()
    db.close()


def desktop_frame(screen, script_lines, out_png, store=None):
    """The desktop's headless frame after the same script (same seed, language, screen), and its answers."""
    with tempfile.TemporaryDirectory() as d:
        data = os.path.join(d, "data")
        os.makedirs(data)
        if store:
            store(os.path.join(data, "prefs.sqlite3"))
        script = os.path.join(d, "script.jsonl")
        with open(script, "w") as f:
            for c in script_lines + [{"cmd": "screenshot", "path": out_png}, {"cmd": "quit"}]:
                f.write(json.dumps(c) + "\n")
        run = subprocess.run([os.path.join(DESKTOP, "mewstack"), "--headless", "--offline", "--seed", str(SEED),
                              "--language", "en", "--screen", screen, "--data-dir", data, "--script", script],
                             check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        with open(out_png, "rb") as f:
            return f.read(), [json.loads(line) for line in run.stdout.splitlines()][:len(script_lines)]


def seed_page_store(s, store):
    """Puts a store file into the page's persistent storage and reloads: the game opens it."""
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "prefs.sqlite3")
        store(path)
        data = list(open(path, "rb").read())
    s.js("(() => { Module.FS.writeFile('/persist/mewstack/prefs.sqlite3', new Uint8Array(%s));"
         " return new Promise((ok) => Module.FS.syncfs(false, () => ok(true))); })()" % data)
    s.reload()


def pictures_match(server, width, height, scale, labels):
    # On the virtual clock the page runs the frames the commands ask for and no others, as the headless
    # desktop does, so both stand at the same frame. The canvas at the device's full density (the page
    # caps it at 2x unless told otherwise).
    screen = f"{round(width * scale)}x{round(height * scale)}"
    s = Session(f"pictures{screen}", width, height, "en", server, scale=scale,
                query=f"&clock=virtual&dpr={scale:g}")
    # A returning player's first launch greets with the wheel (never spun from this store): closed first.
    lobby = [{"cmd": "waitfor", "name": "btnCloseDailyWheel", "seconds": 60}, {"cmd": "advance", "seconds": 1},
             {"cmd": "tap", "name": "btnCloseDailyWheel"}, {"cmd": "advance", "seconds": 1}]
    scenes = [  # what is shot, the store it starts from, an object it shows, the script
        ("consent", None, "ConsentAdultButton", [{"cmd": "waitfor", "name": "ConsentAdultButton", "seconds": 60},
                                                 {"cmd": "advance", "seconds": 1.5}]),
        ("lobby", returning_store, "btnToRoom", lobby + [{"cmd": "advance", "seconds": 1.3}]),
        ("room", returning_store, "btnToLobby", lobby + [{"cmd": "tap", "name": "btnToRoom"},
                                                         {"cmd": "advance", "seconds": 3}]),
        # Into a run, its first cat dropped where it hangs, then the next one sliding.
        ("run", returning_store, "TapArea", lobby + [{"cmd": "tap", "name": "LobbyCat"}, {"cmd": "advance", "seconds": 4},
                                                     {"cmd": "tap", "name": "TapArea"}, {"cmd": "advance", "seconds": 2.5}]),
    ]
    started = False
    try:
        for label, store, shown, script in [scene for scene in scenes if scene[0] in labels]:
            @step(f"pictures: the {label} in the page matches the desktop's headless frame at {screen}")
            def run():
                nonlocal started
                if not started:
                    s.start()
                    started = True
                if store:
                    seed_page_store(s, store)
                answers = [s.page.ok(c) for c in script]
                check(s.page.ok({"cmd": "get", "name": shown})["active"], f"the {label} shows {shown}")
                page_png = s.shot(label)
                w, h, _, _ = pictures.decode(page_png)
                desk, desk_answers = desktop_frame(f"{w}x{h}", script, os.path.join(OUT, f"{s.name}-{label}-desktop.png"),
                                                   store)
                frames = [a.get("frame") for a in answers]
                check(frames == [a.get("frame") for a in desk_answers],
                      f"the same frames ran: page {frames}, desktop {[a.get('frame') for a in desk_answers]}")
                ok, over8, over32 = pictures.matches(page_png, desk)
                print(f"web-test: pictures: the {label} at {screen}: {over8:.3%} of the pixels off by more than 8, "
                      f"{over32:.3%} by more than 32", flush=True)
                check(ok, f"{over8:.2%} of the pixels off by more than 8, {over32:.2%} by more than 32")
            run()
    finally:
        s.close()


def main():
    wanted = set(sys.argv[1:])
    server_bin = os.path.join(DESKTOP, "mewstack-server")
    for f in ("mewstack.js", "mewstack.wasm", "mewstack.data", "index.html", "sw.js"):
        if not os.path.exists(os.path.join(WEB, f)):
            sys.exit(f"web-test: {WEB}/{f} is missing; run make web")
    t0 = time.time()
    sessions = [("phone390-en", 390, 844, "en", True), ("phone412-es", 412, 915, "es", False)]
    for name, w, h, lang, full in sessions:
        if wanted and name not in wanted:
            continue
        ahead = time.strftime("%Y-%m-%dT%H:%M:%S", time.localtime(time.time() + SERVER_AHEAD))
        server = LocalServer(server_bin, WEB, codes=CODES, now=ahead)
        s = Session(name, w, h, lang, server)
        try:
            if new_player(s):
                returning_player(s)
                reload_keeps(s)
                if not full:
                    rotation(s)
                    hidden_page(s)
                if full:
                    daily_wheel(s)
                    promo_code(s)
                    random_reloads(s)
                    offline(s)
        finally:
            s.close()
            server.stop()
    if not wanted or "pictures" in wanted:
        server = LocalServer(server_bin, WEB)
        try:
            # The desktop's default screen, and a tall phone's (fewer scenes: the pictures are big).
            pictures_match(server, 360, 640, 1.5, ("consent", "lobby", "room", "run"))
            pictures_match(server, 360, 800, 3, ("lobby", "run"))
        finally:
            server.stop()
    print(f"web-test: {'FAILED: ' + ', '.join(failures) if failures else 'all passed'} ({time.time() - t0:.0f} s)")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
