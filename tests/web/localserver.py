"""The reference server on 127.0.0.1 serving the web build (plain HTTP on loopback: the browser's
secure origin, so the service worker runs), with its time, promo-code and probe endpoints."""
import os
import secrets
import subprocess
import tempfile
import time


class LocalServer:
    def __init__(self, server_bin, web_root, codes=(), now=None, port=0, data_dir=None):
        self.server_bin = server_bin
        self.data_dir = data_dir or tempfile.mkdtemp(prefix="mewstack-webserver-")
        self.secret = secrets.token_hex(8)
        self.secret_file = os.path.join(self.data_dir, "promo_secret")
        with open(self.secret_file, "w") as f:
            f.write(self.secret)
        for code, rewards in codes:
            subprocess.run([server_bin, "codes", "add", code, rewards, "--data-dir", self.data_dir],
                           check=True, stdout=subprocess.DEVNULL)
        args = [server_bin, "serve", "--web-root", web_root, "--plain-http", "--bind", "127.0.0.1",
                "--port", str(port), "--data-dir", self.data_dir, "--secret-file", self.secret_file]
        if now:
            args += ["--now", now]  # the server's clock starts there and runs on
        # The page reads the promo secret from mewstack.toml beside it (removed again by stop()).
        self.settings = os.path.join(web_root, "mewstack.toml")
        with open(self.settings, "w") as f:
            f.write(f'promo_secret = "{self.secret}"\n')
        self.log = open(os.path.join(self.data_dir, "server.log"), "ab")
        self.proc = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=self.log, text=True)
        line = self.proc.stdout.readline().strip()
        if not line:
            raise RuntimeError("the local server did not start; see " + self.log.name)
        self.port = int(line.split()[-1].rsplit(":", 1)[-1])
        self.origin = f"http://127.0.0.1:{self.port}"

    def stop(self):
        if os.path.exists(self.settings):
            os.remove(self.settings)
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait(10)
        self.log.close()
