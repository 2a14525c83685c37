#!/usr/bin/env python3
"""Takes the screenshots of the metainfo with the headless game and its automation protocol.

    python3 packaging/make-screenshots.py [BUILD_DIR] [OUT_DIR]

BUILD_DIR defaults to build/default, OUT_DIR to packaging/screenshots. A returning player (first
launch and tutorial done, a few cats unlocked, the room furnished) is seeded into a temporary data
folder; the game then plays through the lobby, a tower of cats and the room, shooting each at 720x1280.
Run it again after the look of these screens changed, look at the pictures and commit them.
"""
import json
import os
import sqlite3
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "default"))
OUT = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "packaging", "screenshots"))
GAME = os.path.join(BUILD, "mewstack")
NOW = "2026-12-24T10:00:00"
ARGS = ["--headless", "--screen", "720x1280", "--seed", "7", "--language", "en", "--now", NOW, "--offline"]


def unlock_list(length, unlocked):
    return "%".join("1" if i == 0 or i in unlocked else "0" for i in range(length))


def seed(data_dir):
    # The game makes its store on a first start; the rows of a returning player go in after it quit.
    subprocess.run([GAME, *ARGS, "--data-dir", data_dir, "--script", "-"], input=b'{"cmd":"quit"}\n',
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    rows = [("TUTORIAL_COMPLETE_KEY", "int", 1), ("UNDERAGE_KEY", "int", 0),
            ("ROOM_TUTORIAL_COMPLETE_KEY", "int", 1), ("PLAYER_COINS_KEY", "int", 1250),
            ("CURRENT_LEVEL_KEY", "int", 6),
            ("DAILY_WHEEL_DATE_KEY", "text", "12/24/2026 09:00:00"),
            ("DAILY_WHEEL_COOLDOWN_KEY", "float", 86400.0),
            ("SKINS_UNLOCKED_KEY", "text", unlock_list(81, {3, 7, 12, 19, 24, 27, 33, 40, 46, 52, 58})),
            ("FACES_UNLOCKED_KEY", "text", unlock_list(43, {2, 5, 9, 14, 21, 30}))]
    for item, style in [("POST", 4), ("BED", 4), ("WINDOW", 4), ("PLAYGROUND", 4), ("SOFA", 4),
                        ("PHONE", 4), ("TABLE", 4), ("LIGHT", 4), ("WALLPAPER", 4), ("FOODBOWL", 4)]:
        rows.append(("FURNITURE_SELECTED_" + item, "int", style))
    for toy in ("MOUSE", "FISH", "OLI"):
        rows += [("TOY_%s_UNLOCK_KEY" % toy, "int", 1), ("TOY_%s_SELECT_KEY" % toy, "int", 1)]
    db = sqlite3.connect(os.path.join(data_dir, "prefs.sqlite3"))
    db.executemany("INSERT OR REPLACE INTO prefs(key, type, value) VALUES (?, ?, ?)", rows)
    db.commit()
    db.close()


class Game:
    def __init__(self, data_dir, log):
        self.p = subprocess.Popen([GAME, *ARGS, "--data-dir", data_dir, "--script", "-"],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=log, text=True)

    def send(self, **command):
        self.p.stdin.write(json.dumps(command) + "\n")
        self.p.stdin.flush()
        answer = json.loads(self.p.stdout.readline())
        if not answer.get("ok"):
            raise RuntimeError("%s answered %s" % (command, answer))
        return answer

    def state(self):
        return self.send(cmd="state")

    def wait(self, seconds, until):
        for _ in range(int(seconds * 20)):
            try:
                if until(self.state()):
                    return True
            except RuntimeError:
                pass  # the game scene is still loading
            self.send(cmd="advance", seconds=0.05)
        raise RuntimeError("timed out waiting")

    def active(self, name):
        try:
            return self.send(cmd="get", name=name).get("active", False)
        except RuntimeError:
            return False

    def drop(self, within):
        self.wait(20, lambda s: s["canDropCat"] and s["catInPlayX"] is not None)

        def aligned(s):
            if s["catInPlayX"] is None:
                return False
            below = s["belowCatX"] if s["belowCatX"] is not None else 0.0
            return abs(s["catInPlayX"] - below) < within

        self.wait(20, aligned)
        self.send(cmd="tap", name="TapArea")
        self.wait(20, lambda s: s["gameOverState"] or s["canDropCat"])

    def shot(self, name):
        self.send(cmd="screenshot", path=os.path.join(OUT, name))
        print("wrote", os.path.join(OUT, name))


def main():
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="mewstack-shots-") as tmp:
        data = os.path.join(tmp, "data")
        seed(data)
        play(data, tmp, tower)
        play(data, tmp, room)


def to_lobby(game):
    game.wait(20, lambda s: s["FlagKindOfGame"] == 0)
    game.send(cmd="advance", seconds=0.5)
    if game.active("dailyWheelContainer"):
        game.send(cmd="tap", name="btnCloseDailyWheel")


def tower(game):
    to_lobby(game)
    game.send(cmd="advance", seconds=2.95)  # the lobby cat's glow at its brightest
    game.shot("lobby.png")
    game.send(cmd="tap", name="LobbyCat")
    game.wait(10, lambda s: s["FlagKindOfGame"] == 1 and s["canDropCat"])
    for _ in range(6):
        game.drop(0.12)
    game.send(cmd="advance", seconds=0.8)
    game.shot("tower.png")


def room(game):
    to_lobby(game)
    game.send(cmd="tap", name="btnToRoom")
    game.wait(5, lambda s: s["FlagKindOfGame"] == 3)
    for _ in range(2):  # into the room, past the doorway
        game.send(cmd="press", x=108, y=1150)
        for step in range(1, 7):
            game.send(cmd="move", x=108 + 504 * step / 6, y=1150)
        game.send(cmd="release", x=612, y=1150)
        game.send(cmd="advance", seconds=1.2)
    game.shot("room.png")


def play(data, tmp, scenario):
    with open(os.path.join(tmp, "game.log"), "w") as log:
        game = Game(data, log)
        try:
            scenario(game)
            game.send(cmd="quit")
            game.p.wait(30)
        except Exception:
            game.p.kill()
            log.flush()
            sys.stderr.write(open(os.path.join(tmp, "game.log")).read()[-4000:])
            raise

if __name__ == "__main__":
    main()
