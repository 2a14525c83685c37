#!/usr/bin/python3
"""Where a frame of the page's run goes, in Debian's Chromium (headless, software WebGL, touch).

Plays a returning player's run of CATS cats (as bench/web_bench.py does) and measures, on the page's
main thread, every requestAnimationFrame callback (the game's frame is one: its duration is the CPU
the frame's WebAssembly and WebGL calls take there) beside the deltas between animation frames.
With --cpuprofile FILE it also records the DevTools CPU profile of the run (load FILE in the
browser's performance panel; a build with -DMEW_WEB_FUNCTION_NAMES=ON gives it readable names) and
prints the functions with the most self time; with --trace FILE the DevTools timeline trace (frames,
GPU tasks, the compositor), to see what the main thread waits for between frames.
Usage: bench/web_profile.py [--web build/web] [--cats 30] [--scale 3] [--query dpr=3] [--cpuprofile F] [--trace F]
"""
import argparse
import collections
import json
import os
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ beside the benchmarks
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
sys.path.insert(0, os.path.join(ROOT, "bench"))
from chromium import Browser  # noqa: E402
from localserver import LocalServer  # noqa: E402
from web_bench import start_returning_run  # noqa: E402


# Times every animation-frame callback of the page (the game's main loop among them) on the page's
# clock, before the page's own scripts run.
RAF_TIMING = """(() => {
  const raf = window.requestAnimationFrame.bind(window);
  window.rafWork = []; window.rafTimes = [];
  window.requestAnimationFrame = (cb) => raf((t) => {
    const t0 = performance.now();
    try { cb(t); } finally {
      if (window.rafRecord) { window.rafWork.push(performance.now() - t0); window.rafTimes.push(t); }
    }
  });
})();"""


def percentiles(values):
    v = sorted(values)
    n = len(v)
    if not n:
        return "none"
    p = lambda q: v[min(n - 1, int(q * n))]  # noqa: E731
    return f"p50 {p(0.5):.1f} / p90 {p(0.9):.1f} / p95 {p(0.95):.1f} / p99 {p(0.99):.1f} / max {v[-1]:.1f} ms ({n})"


def top_self_time(profile, count=30):
    nodes = {n["id"]: n for n in profile["nodes"]}
    self_us = collections.Counter()
    deltas = profile.get("timeDeltas", [])
    for sample, dt in zip(profile.get("samples", []), deltas[1:] + [0]):
        frame = nodes[sample]["callFrame"]
        self_us[frame["functionName"] or "(anonymous " + os.path.basename(frame.get("url", "")) + ")"] += dt
    total = sum(self_us.values()) or 1
    idle = self_us.get("(idle)", 0)
    print(f"\nCPU profile: {total / 1e6:.1f} s sampled, {idle / 1e6:.1f} s idle; self time of the busy part:")
    busy = total - idle or 1
    for name, us in self_us.most_common(count + 1):
        if name == "(idle)":
            continue
        print(f"  {us / 1e3:9.1f} ms  {100 * us / busy:5.1f} %  {name[:110]}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--web", default=os.path.join(ROOT, "build", "web"))
    ap.add_argument("--cats", type=int, default=30)
    ap.add_argument("--scale", type=float, default=3)
    ap.add_argument("--size", default="390x844")
    ap.add_argument("--query", default="", help="more of the page's address, such as dpr=3")
    ap.add_argument("--cpuprofile")
    ap.add_argument("--trace")
    args = ap.parse_args()
    width, height = (int(x) for x in args.size.split("x"))

    server = LocalServer(os.path.join(ROOT, "build", "default", "mewstack-server"), args.web)
    browser = Browser()
    page = browser.new_page()
    try:
        page.phone(width, height, args.scale)
        page.send("Page.addScriptToEvaluateOnNewDocument", source=RAF_TIMING)
        page.send("Page.navigate", url=server.origin + "/?lang=en&sw=0" + ("&" + args.query if args.query else ""))
        page.wait_ready(120)
        start_returning_run(page)
        canvas = page.eval("[Module.canvas.width, Module.canvas.height, devicePixelRatio]")
        if args.cpuprofile:
            page.send("Profiler.enable")
            page.send("Profiler.setSamplingInterval", interval=200)
            page.send("Profiler.start")
        if args.trace:
            page.send("Tracing.start", transferMode="ReturnAsStream",
                      traceConfig={"includedCategories": ["devtools.timeline", "disabled-by-default-devtools.timeline",
                                                          "disabled-by-default-devtools.timeline.frame", "gpu", "cc",
                                                          "viz", "blink", "v8.execute"]})
        page.eval("window.rafRecord = true")
        t0 = time.time()
        landed = 0
        for _ in range(args.cats):
            if page.eval("play.drop(false)", 60).get("gameOverState"):
                break
            landed += 1
        page.eval("window.rafRecord = false")
        seconds = time.time() - t0
        if args.trace:
            page.send("Tracing.end")
            stream = None
            while stream is None:
                msg = json.loads(page.ws.recv())
                if msg.get("method") == "Tracing.tracingComplete":
                    stream = msg["params"]["stream"]
            with open(args.trace, "w") as out:
                while True:
                    chunk = page.send("IO.read", handle=stream, size=1 << 20)
                    out.write(chunk["data"])
                    if chunk.get("eof"):
                        break
            page.send("IO.close", handle=stream)
        if args.cpuprofile:
            profile = page.send("Profiler.stop", timeout=300)["profile"]
            with open(args.cpuprofile, "w") as out:
                json.dump(profile, out)
        work = page.eval("window.rafWork")
        times = page.eval("window.rafTimes")
    finally:
        browser.close()
        server.stop()

    # Callbacks of one animation frame share its timestamp: the deltas are between distinct ones.
    frames = sorted(set(times))
    deltas = [b - a for a, b in zip(frames, frames[1:])]
    per_frame = collections.defaultdict(float)
    for t, w in zip(times, work):
        per_frame[t] += w
    print(f"{landed} cats in {seconds:.0f} s, canvas {canvas[0]}x{canvas[1]} at {canvas[2]:g}x, load {os.getloadavg()[0]:.1f}")
    print("animation-frame deltas:          " + percentiles(deltas))
    print("callback work per animation frame: " + percentiles(list(per_frame.values())))
    print("each callback:                   " + percentiles(work))
    if args.cpuprofile:
        top_self_time(profile)


if __name__ == "__main__":
    main()
