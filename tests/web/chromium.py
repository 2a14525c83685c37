"""Drives Debian's Chromium over its DevTools protocol (python3-websocket), with no browser download.

One Browser per test: its own profile folder (so IndexedDB and the service worker's cache are the
test's own and survive reloads and restarts of the browser on that folder), headless, software WebGL.
A Page is one tab: phone viewport and touch emulation, JavaScript evaluation that awaits promises,
screenshots, reloads, and the game's automation protocol through window.mewstack.command.
"""
import base64
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket

CHROMIUM = os.environ.get("MEWSTACK_CHROMIUM", "/usr/bin/chromium")


class DevToolsError(RuntimeError):
    pass


class Page:
    def __init__(self, ws_url):
        self.ws = websocket.create_connection(ws_url, timeout=120, suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.console = []

    def send(self, method, params=None, timeout=120, **kw):
        params = dict(params or {}, **kw)
        self.next_id += 1
        my_id = self.next_id
        self.ws.send(json.dumps({"id": my_id, "method": method, "params": params}))
        deadline = time.time() + timeout
        while True:
            self.ws.settimeout(max(0.1, deadline - time.time()))
            try:
                msg = json.loads(self.ws.recv())
            except websocket.WebSocketTimeoutException:
                raise DevToolsError(f"{method}: no answer within {timeout} s")
            if msg.get("id") == my_id:
                if "error" in msg:
                    raise DevToolsError(f"{method}: {msg['error']}")
                return msg.get("result", {})
            self._event(msg)

    def _event(self, msg):
        method = msg.get("method", "")
        if method == "Runtime.consoleAPICalled":
            args = msg["params"].get("args", [])
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
        elif method == "Runtime.exceptionThrown":
            self.console.append("exception: " + json.dumps(msg["params"].get("exceptionDetails", {}))[:400])
        else:
            self.events.append(msg)

    def eval(self, expression, timeout=120):
        r = self.send("Runtime.evaluate", {"expression": expression, "awaitPromise": True, "returnByValue": True,
                                           "timeout": int(timeout * 1000)}, timeout=timeout + 5)
        if "exceptionDetails" in r:
            raise DevToolsError(f"{expression[:80]}: {json.dumps(r['exceptionDetails'])[:600]}")
        return r.get("result", {}).get("value")

    def phone(self, width, height, scale=3):
        self.send("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale,
                  mobile=True, screenOrientation={"type": "portraitPrimary", "angle": 0})
        self.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def goto(self, url, ready_timeout=60):
        self.send("Page.navigate", url=url)
        return self.wait_ready(ready_timeout)

    def reload(self, ready_timeout=60, wait=True):
        self.send("Page.reload", ignoreCache=False)
        return self.wait_ready(ready_timeout) if wait else None

    def wait_ready(self, timeout=60):
        deadline = time.time() + timeout
        while time.time() < deadline:
            try:
                if self.eval("!!(window.mewstack)", timeout=5):
                    self.eval("window.mewstack.ready.then(() => true)", timeout=max(1, deadline - time.time()))
                    return True
            except DevToolsError:
                pass  # the page is still being replaced
            time.sleep(0.1)
        raise DevToolsError(f"the game did not draw its first frame within {timeout} s; console: {self.console[-20:]}")

    def command(self, cmd, timeout=120):
        line = json.dumps(cmd)
        answer = self.eval(f"window.mewstack.command({json.dumps(line)})", timeout=timeout)
        return json.loads(answer)

    def ok(self, cmd, timeout=120):
        answer = self.command(cmd, timeout)
        if not answer.get("ok"):
            raise AssertionError(f"{cmd} answered {answer}")
        return answer

    def touch(self, x, y, between=None):
        """One finger down and up at a CSS pixel, as the touch screen sends it; `between` runs in between."""
        self.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        if between:
            between()
        self.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def close(self):
        try:
            self.ws.close()
        except Exception:
            pass


class Browser:
    def __init__(self, profile=None, extra_args=()):
        self.own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="mewstack-chromium-")
        self.log = open(os.path.join(self.profile, "chromium.log"), "ab")
        args = [CHROMIUM, "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--remote-debugging-port=0", "--remote-debugging-address=127.0.0.1",
                f"--user-data-dir={self.profile}", "--no-first-run", "--no-default-browser-check",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--autoplay-policy=no-user-gesture-required", "--disable-renderer-backgrounding",
                "--disable-background-timer-throttling", "--disable-backgrounding-occluded-windows",
                "--window-size=412,915", *extra_args]
        if os.geteuid() == 0:
            args.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        if os.path.exists(port_file):
            os.remove(port_file)
        self.proc = subprocess.Popen(args + ["about:blank"], stdout=self.log, stderr=self.log)
        deadline = time.time() + 30
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if self.proc.poll() is not None or time.time() > deadline:
                raise DevToolsError("Chromium did not start (see " + self.log.name + ")")
            time.sleep(0.05)
        self.port = int(open(port_file).read().split()[0])

    def new_page(self):
        req = urllib.request.Request(f"http://127.0.0.1:{self.port}/json/new?about:blank", method="PUT")
        target = json.load(urllib.request.urlopen(req, timeout=30))
        page = Page(target["webSocketDebuggerUrl"])
        page.target_id = target["id"]
        for domain in ("Page", "Runtime"):
            page.send(f"{domain}.enable")
        return page

    def activate(self, page):
        """Brings a tab to the front: the others are hidden, as when a phone switches apps."""
        urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/activate/{page.target_id}", timeout=30).read()

    def close_page(self, page):
        page.close()
        urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/close/{page.target_id}", timeout=30).read()

    def close(self, keep_profile=False):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.log.close()
        if self.own_profile and not keep_profile:
            shutil.rmtree(self.profile, ignore_errors=True)
