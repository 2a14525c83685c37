#!/usr/bin/python3
"""The web build measured in Debian's Chromium (headless, software WebGL, 390x844 at 3x, touch):
  bytes sent for a first visit (compressed, as the server sends them), navigation to the first drawn
  frame and to the consent dialog, requestAnimationFrame deltas through a 100-cat run (p50/p95/max),
  the WebAssembly memory at its end, and a second visit with the server stopped (the service worker).
Needs `make web` (and the desktop build for the server). Prints a table; goals from the web issue.
Usage: bench/web_bench.py [cats [device-pixel-ratio [web-folder]]]   (default 100 cats at 3x, build/web)
"""
import os
import sqlite3
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
from chromium import Browser  # noqa: E402
from localserver import LocalServer  # noqa: E402

DESKTOP = os.path.join(ROOT, "build", "default")
DRIVER = open(os.path.join(ROOT, "tests", "web", "driver.js")).read()


def seeded_store():
    """A player past the first launch, on level 21 so the level's goal does not end the run."""
    path = os.path.join(tempfile.mkdtemp(prefix="mewstack-webbench-"), "prefs.sqlite3")
    db = sqlite3.connect(path)
    db.executescript("""CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,
        type TEXT NOT NULL CHECK (type IN ('int','float','text')), value NOT NULL);
      INSERT INTO prefs VALUES('UNDERAGE_KEY','int',0),('TUTORIAL_COMPLETE_KEY','int',1),
                              ('CURRENT_LEVEL_KEY','int',21);""")
    db.close()
    return open(path, "rb").read()


def start_returning_run(page):
    """Writes the seeded store into the page's storage, reloads, and starts a run from the lobby."""
    data = list(seeded_store())
    page.eval("(() => { Module.FS.writeFile('/persist/mewstack/prefs.sqlite3', new Uint8Array(%s));"
              " return new Promise((ok) => Module.FS.syncfs(false, () => ok(true))); })()" % data)
    page.reload(120)
    page.eval(DRIVER)
    page.eval("play.lobby()")
    page.eval("play.closeWheel()")
    page.eval("play.startRun()")


def main():
    cats = int(sys.argv[1]) if len(sys.argv) > 1 else 100
    scale = float(sys.argv[2]) if len(sys.argv) > 2 else 3
    web = sys.argv[3] if len(sys.argv) > 3 else os.path.join(ROOT, "build", "web")
    server = LocalServer(os.path.join(DESKTOP, "mewstack-server"), web)
    browser = Browser()
    page = browser.new_page()
    rows = []
    load_before = os.getloadavg()[0]
    try:
        page.phone(390, 844, scale)
        page.send("Network.enable")
        page.send("Network.setCacheDisabled", cacheDisabled=False)
        page.events.clear()
        page.send("Page.navigate", url=server.origin + "/?lang=en")
        page.wait_ready(120)
        page.ok({"cmd": "waitfor", "name": "ConsentAdultButton", "seconds": 60})
        consent_at = page.eval("performance.now()")
        ready_at = page.eval("window.mewstack.readyAt")
        page.eval("navigator.serviceWorker.ready.then(() => true)", 60)
        time.sleep(2)  # the worker's own fetches of the files (its cache) are not the page's visit
        page.send("Runtime.evaluate", expression="1")  # collect pending events
        sizes = {}
        urls = {}
        for e in page.events:
            if e.get("method") == "Network.responseReceived":
                urls[e["params"]["requestId"]] = e["params"]["response"]["url"]
            if e.get("method") == "Network.loadingFinished":
                sizes[e["params"]["requestId"]] = e["params"]["encodedDataLength"]
        first_visit = sum(sizes.values())
        biggest = sorted(((sizes[r], urls.get(r, "?")) for r in sizes), reverse=True)[:4]
        rows.append(("bytes sent for a first visit (compressed)", f"{first_visit / 1e6:.2f} MB", "≤ 8 MB"))
        rows.append(("navigation to the first drawn frame", f"{ready_at / 1000:.2f} s", "≤ 1.5 s"))
        rows.append(("navigation to the consent dialog", f"{consent_at / 1000:.2f} s", "≤ 3 s"))

        # A returning player on level 21: the store written into the page's storage, then a reload.
        start_returning_run(page)
        page.eval("(() => { window.benchDeltas = []; let last = 0; const tick = (t) => {"
                  " if (last) window.benchDeltas.push(t - last); last = t;"
                  " if (!window.benchStop) requestAnimationFrame(tick); }; requestAnimationFrame(tick); return true; })()")
        t0 = time.time()
        landed = 0
        for _ in range(cats):
            s = page.eval("play.drop(false)", 60)
            if s.get("gameOverState"):
                break
            landed += 1
        page.eval("play.topple()", 120)
        page.eval("window.benchStop = true")
        deltas = sorted(page.eval("window.benchDeltas"))
        memory = page.eval("Module.HEAP8.length")
        n = len(deltas)
        p = lambda q: deltas[min(n - 1, int(q * n))]  # noqa: E731
        rows.append((f"rAF frame time through a {landed}-cat run at {scale:g}x ({n} frames, {time.time() - t0:.0f} s)",
                     f"p50 {p(0.5):.1f} / p95 {p(0.95):.1f} / max {deltas[-1]:.1f} ms, "
                     f"{sum(d > 25 for d in deltas) / n:.1%} missed a display frame (> 25 ms)", "p95 ≤ 16.7 ms"))
        rows.append(("WebAssembly memory at the end of the run", f"{memory / 1048576:.0f} MiB", "≤ 128 MiB"))

        server.stop()
        t1 = time.time()
        page.reload(120)
        page.eval(DRIVER)
        offline_ready = page.eval("window.mewstack.readyAt")
        page.eval("play.lobby()")
        page.eval("play.startRun()")
        page.eval("play.drop(false)")
        score = page.eval("play.full()")["score"]
        rows.append(("second visit, offline (server stopped)",
                     f"first frame {offline_ready / 1000:.2f} s, a cat landed: {'yes' if score >= 1 else 'no'}",
                     "starts and plays"))
    finally:
        browser.close()
        server.stop()
    print("| figure | measured | goal |\n|---|---|---|")
    for r in rows:
        print(f"| {r[0]} | {r[1]} | {r[2]} |")
    print(f"\nload average (1 min) {load_before:.1f} at the start, {os.getloadavg()[0]:.1f} at the end, {os.cpu_count()} cores")
    print("largest downloads of the first visit: " + ", ".join(f"{os.path.basename(u.split('?')[0])} {b / 1e6:.2f} MB" for b, u in biggest))


if __name__ == "__main__":
    main()
