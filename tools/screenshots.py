#!/usr/bin/env python3
"""Takes the headless screenshots of docs/screenshots/ through the automation protocol.

    tools/screenshots.py [--game build/default/mewstack] [--out docs/screenshots/polish/after]
                         [--sizes 540x960,720x1280,1080x2400] [--languages en,es] [--only NAME,...]

For every size and language it starts the game headless on a fresh data folder and shoots the first
screens (splash, age question, terms page, the privacy policy card), then, as a returning player, the
lobby, the glide up to the tower, the run with its tap hint, the run's counters with a long goal and a
big balance, and the end-of-run card after a completed level and after a topple; then, as a player who
has not finished the first-time tutorial, granny's envelope, the letter typing itself out and read, and
the tutorial's first card; the daily wheel (open, and its prize), the rescue's garden and its reward,
and the album (a skins page and a cat's card). A screen the game does not have (an older build) is left out. PNGs are squeezed with pngquant when it is installed.
Needs only Python 3's standard library."""

import argparse
import contextlib
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time


class Game:
    """One `mewstack --headless --script -` session, talked to line by line."""

    def __init__(self, exe, data_dir, size, language, args=()):
        self.log = open(os.path.join(data_dir, "stderr.txt"), "w")
        self.proc = subprocess.Popen(
            [exe, "--headless", "--data-dir", data_dir, "--screen", size, "--language", language,
             "--seed", "7", "--offline", "--script", "-", *args],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.log, text=True)

    def send(self, **cmd):
        self.proc.stdin.write(json.dumps(cmd) + "\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            raise RuntimeError("the game stopped answering")
        return json.loads(line)

    def advance(self, seconds):
        return self.send(cmd="advance", seconds=seconds)

    def get(self, name):
        return self.send(cmd="get", name=name)

    def active(self, name):
        return self.get(name).get("active", False)

    def state(self):
        return self.send(cmd="state")

    def wait(self, seconds, until):
        t = 0.0
        while t < seconds:
            s = self.state()
            if s.get("ok") and until(s):
                return True
            self.advance(1 / 60)
            t += 1 / 60
        return False

    def drop(self, aligned):
        """Waits for a droppable cat close to (or, aligned=False, far from) the one below and drops it."""
        if not self.wait(20, lambda s: s["gameOverState"] or (s["canDropCat"] and s["catInPlayX"] is not None)):
            return False
        if self.state()["gameOverState"]:
            return False

        def ready(s):
            if s["catInPlayX"] is None:
                return False
            if s["belowCatX"] is None:
                return abs(s["catInPlayX"]) < 0.5
            d = abs(s["catInPlayX"] - s["belowCatX"])
            return d < 0.3 if aligned else d >= 2.0

        self.wait(20, ready)
        self.send(cmd="tap", name="TapArea")
        return self.wait(20, lambda s: s["gameOverState"] or s["canDropCat"])

    def quit(self):
        try:
            self.send(cmd="quit")
        except (RuntimeError, BrokenPipeError):
            pass
        self.proc.wait(timeout=30)
        self.log.close()


def seed_prefs(data_dir, ints=None, texts=None):
    db = sqlite3.connect(os.path.join(data_dir, "prefs.sqlite3"))
    db.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL "
               "CHECK (type IN ('int','float','text')), value NOT NULL)")
    rows = [("UNDERAGE_KEY", "int", 0), ("TUTORIAL_COMPLETE_KEY", "int", 1),
            # Today's spin is taken, so the daily wheel does not open over the lobby.
            ("DAILY_WHEEL_DATE_KEY", "text", time.strftime("%m/%d/%Y %H:%M:%S")),
            ("DAILY_WHEEL_COOLDOWN_KEY", "float", 86400.0)]
    rows += [(k, "int", v) for k, v in (ints or {}).items()]
    rows += [(k, "text", v) for k, v in (texts or {}).items()]
    db.executemany("INSERT OR REPLACE INTO prefs VALUES (?, ?, ?)", rows)
    db.commit()
    db.close()


class Shooter:
    def __init__(self, exe, out, only):
        self.exe, self.out, self.only = exe, out, only
        self.taken = []

    def wanted(self, name):
        return not self.only or name in self.only

    def shoot(self, game, name, size, language):
        if not self.wanted(name):
            return
        path = os.path.join(self.out, f"{name}_{language}_{size}.png")
        if game.send(cmd="screenshot", path=os.path.abspath(path)).get("ok"):
            self.taken.append(path)

    @contextlib.contextmanager
    def session(self, size, language, ints=None, fresh=False, texts=None):
        """A game on a data folder of its own (seeded unless fresh), quit and removed afterwards."""
        data_dir = tempfile.mkdtemp(prefix="mewstack-shots-")
        if not fresh:
            seed_prefs(data_dir, ints, texts)
        game = Game(self.exe, data_dir, size, language)
        try:
            yield game
        finally:
            game.quit()
            shutil.rmtree(data_dir, ignore_errors=True)

    def first_screens(self, size, language):
        with self.session(size, language, fresh=True) as game:
            game.advance(0.5)
            self.shoot(game, "01_splash", size, language)
            game.advance(4)
            self.shoot(game, "02_consent_age", size, language)
            game.send(cmd="tap", name="ConsentAdultButton")
            game.advance(0.5)
            self.shoot(game, "03_consent_terms", size, language)
            if game.active("ConsentPrivacyButton"):
                game.send(cmd="tap", name="ConsentPrivacyButton")
                game.advance(0.5)
                self.shoot(game, "04_privacy_card", size, language)

    def to_run(self, game):
        if not game.wait(20, lambda s: s["FlagKindOfGame"] == 0):
            return False
        game.advance(0.5)
        if game.active("dailyWheelContainer"):
            game.send(cmd="tap", name="btnCloseDailyWheel")
        game.send(cmd="tap", name="LobbyCat")
        return game.wait(10, lambda s: s["FlagKindOfGame"] == 1 and s["canDropCat"])

    def lobby_and_run(self, size, language):
        with self.session(size, language, {"PLAYER_COINS_KEY": 1234}) as game:
            game.wait(20, lambda s: s["FlagKindOfGame"] == 0)
            game.advance(1)
            self.shoot(game, "05_lobby", size, language)
            game.send(cmd="tap", name="LobbyCat")
            game.advance(0.4)  # after the cat's punch, half-way up
            self.shoot(game, "06_glide_to_tower", size, language)
            game.wait(10, lambda s: s["FlagKindOfGame"] == 1 and s["canDropCat"])
            game.advance(0.3)
            self.shoot(game, "07_run_tap_hint", size, language)
            # A completed level 1 (five cats), then the card.
            for _ in range(5):
                if not game.drop(aligned=True):
                    break
            game.wait(10, lambda s: game.active("Game_Over_UI"))
            game.advance(1)
            self.shoot(game, "09_end_level_complete", size, language)

    def topple(self, size, language):
        with self.session(size, language, {"PLAYER_COINS_KEY": 1234, "CURRENT_LEVEL_KEY": 3}) as game:
            if self.to_run(game):
                game.drop(aligned=True)
                game.drop(aligned=True)
                game.drop(aligned=False)
                game.wait(15, lambda s: game.active("Game_Over_UI"))
                game.advance(1)
                self.shoot(game, "10_end_topple", size, language)

    def tutorial(self, size, language):
        with self.session(size, language, {"TUTORIAL_COMPLETE_KEY": 0}) as game:
            game.wait(20, lambda s: s["FlagKindOfGame"] == 0)
            game.advance(1)
            if not game.active("closedEnvelope"):
                return
            self.shoot(game, "11_tutorial_envelope", size, language)
            game.send(cmd="tap", name="closedEnvelope")
            game.advance(0.6)  # the letter half-way out of the envelope
            self.shoot(game, "12_tutorial_letter_opening", size, language)
            game.advance(2.4)  # a few lines typed
            self.shoot(game, "13_tutorial_letter_typing", size, language)
            game.send(cmd="tap", name="blackBG")  # the whole letter at once
            game.advance(1.5)
            self.shoot(game, "14_tutorial_letter_read", size, language)
            game.send(cmd="tap", name="blackBG")
            game.advance(1.5)
            self.shoot(game, "15_tutorial_first_card", size, language)

    def wheel(self, size, language):
        # Last spun long ago: the wheel opens by itself; seed 7 lands on a coin prize.
        with self.session(size, language, {"PLAYER_COINS_KEY": 40},
                          texts={"DAILY_WHEEL_DATE_KEY": "01/01/2026 08:00:00"}) as game:
            game.wait(20, lambda s: s["FlagKindOfGame"] == 0)
            game.advance(1)
            if not game.active("btnSpin"):
                return
            self.shoot(game, "16_wheel_open", size, language)
            game.send(cmd="tap", name="btnSpin")
            game.advance(4.1)  # the turn, then the prize panel a second after it stops
            self.shoot(game, "17_wheel_prize", size, language)

    def garden_and_album(self, size, language):
        with self.session(size, language, {"NORMAL_TOY_STOCK_KEY": 1, "PLAYER_COINS_KEY": 340}) as game:
            game.wait(20, lambda s: s["FlagKindOfGame"] == 0)
            game.advance(1)
            game.send(cmd="tap", name="LobbyWindow")
            game.advance(1.2)  # through the white flash
            self.shoot(game, "18_garden", size, language)
            game.send(cmd="tap", name="InventoryButton")
            game.advance(0.5)
            game.send(cmd="tap", name="InventorySlot_0")
            game.advance(0.6)
            toy = game.get("toyObject")
            if "screen" in toy:
                # The toy swept to and fro until the cat comes out (90 world units of travel).
                width, height = (int(v) for v in size.split("x"))
                x, y = toy["screen"][0], toy["screen"][1] - height / 40
                step, direction = 0.3 * height / 10, -1
                game.send(cmd="press", x=x, y=y)
                for _ in range(310):
                    if not width * 0.15 < x + direction * step < width * 0.85:
                        direction = -direction
                    x += direction * step
                    game.send(cmd="move", x=x, y=y)
                game.send(cmd="release", x=x, y=y)
                game.advance(1.6)
                self.shoot(game, "19_garden_reward", size, language)
                game.send(cmd="tap", name="RewardCloseButton")
                game.advance(0.5)
            game.send(cmd="tap", name="RescueBackButton")
            game.advance(1.2)
            game.send(cmd="tap", name="btnAlbum")
            game.advance(0.4)
            self.shoot(game, "20_album_skins", size, language)
            game.send(cmd="tap", name="GallerySlot_0")
            game.advance(0.5)
            self.shoot(game, "21_album_card", size, language)

    def counters(self, size, language):
        # A long goal and a big balance: level 200 ("0/1000") and 1234567 coins.
        with self.session(size, language, {"PLAYER_COINS_KEY": 1234567, "CURRENT_LEVEL_KEY": 200}) as game:
            if self.to_run(game):
                game.advance(0.3)
                self.shoot(game, "08_run_counters", size, language)


def squeeze(paths):
    if not shutil.which("pngquant"):
        return
    for p in paths:
        # 64 colours without dithering: the flat art keeps its look at a fraction of the size.
        subprocess.run(["pngquant", "64", "--nofs", "--force", "--skip-if-larger", "--speed", "1", "--output", p, p],
                       check=False)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--game", default="build/default/mewstack")
    ap.add_argument("--out", default="docs/screenshots/polish/after")
    ap.add_argument("--sizes", default="540x960,720x1280,1080x2400")
    ap.add_argument("--languages", default="en,es")
    ap.add_argument("--only", default="", help="comma-separated screen names (e.g. 05_lobby)")
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    shooter = Shooter(os.path.abspath(a.game), a.out, set(filter(None, a.only.split(","))))
    for size in a.sizes.split(","):
        for language in a.languages.split(","):
            for part in (shooter.first_screens, shooter.lobby_and_run, shooter.topple, shooter.counters,
                         shooter.tutorial, shooter.wheel, shooter.garden_and_album):
                part(size, language)
    squeeze(shooter.taken)
    print(f"{len(shooter.taken)} screenshots in {a.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
