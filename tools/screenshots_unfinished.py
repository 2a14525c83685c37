#!/usr/bin/env python3
"""Shoots the screens of docs/screenshots/unfinished/ (the shines, the photo notice and the saved
photo, the treat cloud, the way from the lobby to the tower, the album, the promo panel, the run's
"+1", cats on the day and night sky) through the automation protocol.

    tools/screenshots_unfinished.py [--game build/default/mewstack] [--out build/screenshots-unfinished]
                                    [--sizes 540x960,1080x2400] [--languages en,es] [--only PART,...]

Writes <screen>_<language>_<size>.png into --out; the docs' before/after pairs are picked from a run
of the old build and one of the new. Needs only Python 3's standard library (and pngquant, when
installed, to squeeze the PNGs).
"""

import argparse
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screenshots import Shooter, squeeze  # noqa: E402


def unlock_list(length, unlocked):
    flags = ["1" if i == 0 or i in unlocked else "0" for i in range(length)]
    return "%".join(flags)


class Unfinished(Shooter):
    def lobby(self, game):
        game.wait(20, lambda s: s["FlagKindOfGame"] == 0)
        game.advance(1)
        if game.active("dailyWheelContainer"):
            game.send(cmd="tap", name="btnCloseDailyWheel")
            game.advance(0.5)

    def album(self, size, language):
        with self.session(size, language) as game:
            self.lobby(game)
            game.send(cmd="tap", name="btnAlbum")
            game.advance(0.6)
            self.shoot(game, "album_grid", size, language)
            game.send(cmd="tap", name="GallerySlot_0")
            game.advance(0.4)
            self.shoot(game, "album_card", size, language)
            game.advance(1.3)
            self.shoot(game, "album_card_later", size, language)
            game.send(cmd="tap", name="GalleryScreenshotButton")
            game.advance(2.6)
            self.shoot(game, "photo_notice", size, language)
            path = game.state().get("screenshot", {}).get("lastScreenshotPath")
            if path and os.path.exists(path) and self.wanted("photo_saved"):
                dest = os.path.join(self.out, f"photo_saved_{language}_{size}.png")
                shutil.copyfile(path, dest)
                self.taken.append(dest)

    def stores(self, size, language):
        with self.session(size, language, {"PLAYER_COINS_KEY": 1234}) as game:
            self.lobby(game)
            game.send(cmd="tap", name="TreatsJar")
            game.advance(0.8)
            self.shoot(game, "treat_store", size, language)
            game.advance(1.1)
            self.shoot(game, "treat_store_later", size, language)
            game.send(cmd="tap", name="btnCloseTreatStore")
            game.advance(0.5)
            game.send(cmd="tap", name="btnStore")
            game.advance(0.8)
            self.shoot(game, "coin_store", size, language)
            game.send(cmd="tap", name="btnCloseCoinStore")
            game.advance(0.5)
            game.send(cmd="tap", name="btnSettings")
            game.advance(0.6)
            game.send(cmd="tap", name="btnPromoCodes")
            game.advance(0.6)
            self.shoot(game, "promo_panel", size, language)

    def treat_cloud(self, size, language):
        with self.session(size, language, {"TREATS_STOCK_KEY": 1}) as game:
            self.lobby(game)
            game.send(cmd="tap", name="TreatsJar")
            game.advance(0.8)
            a, b = game.get("treatObject")["screen"], game.get("LobbyCat")["screen"]
            game.send(cmd="press", x=a[0], y=a[1])
            game.advance(1 / 60)
            for i in range(1, 9):
                t = i / 8
                game.send(cmd="move", x=a[0] + (b[0] - a[0]) * t, y=a[1] + (b[1] - a[1]) * t)
                game.advance(1 / 60)
            game.send(cmd="release", x=b[0], y=b[1])
            # The cloud puffs up as the chewing ends and the new face shows.
            for step, wait in enumerate((1.55, 0.12, 0.12)):
                game.advance(wait)
                self.shoot(game, f"treat_cloud_{step}", size, language)

    def glide(self, size, language):
        with self.session(size, language) as game:
            self.lobby(game)
            game.send(cmd="tap", name="LobbyCat")
            for i, wait in enumerate((0.35, 0.2, 0.2)):
                game.advance(wait)
                self.shoot(game, f"glide_{i}", size, language)

    def high_tower(self, size, language):
        dark = [24, 42, 57, 68, 72]
        with self.session(size, language, {"CURRENT_LEVEL_KEY": 14},
                          texts={"SKINS_UNLOCKED_KEY": unlock_list(81, dark)}) as game:
            if not self.to_run(game):
                return
            landed = 0
            # Past the dusk into the night sky.
            while game.state()["camera"]["position"][1] < 46 and landed < 68 and game.drop(aligned=True):
                landed += 1
                if landed in (12, 40):
                    game.advance(0.05)
                    self.shoot(game, f"plus_one_{landed}", size, language)
                    game.advance(0.25)
                    self.shoot(game, f"plus_one_{landed}_fading", size, language)
            game.advance(0.5)
            self.shoot(game, "night_cats", size, language)

    def reward(self, size, language):
        with self.session(size, language, {"NORMAL_TOY_STOCK_KEY": 2}) as game:
            self.lobby(game)
            h = int(size.split("x")[1])
            w = int(size.split("x")[0])
            game.send(cmd="tap", name="LobbyWindow")
            game.advance(1.2)
            game.send(cmd="tap", name="InventoryButton")
            game.advance(0.5)
            game.send(cmd="tap", name="InventorySlot_0")
            game.advance(0.6)
            toy = game.get("toyObject")["screen"]
            x, y = toy[0], toy[1] - h / 40
            unit, direction = h / 10, -1
            game.send(cmd="press", x=x, y=y)
            for _ in range(400):
                if game.state().get("rescue", {}).get("state") == "Reward":
                    break
                if not (w * 0.15 < x + direction * 0.3 * unit < w * 0.85):
                    direction = -direction
                x += direction * 0.3 * unit
                game.send(cmd="move", x=x, y=y)
            game.send(cmd="release", x=x, y=y)
            game.advance(1.6)
            self.shoot(game, "reward", size, language)
            game.advance(1.2)
            self.shoot(game, "reward_later", size, language)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--game", default="build/default/mewstack")
    ap.add_argument("--out", default="build/screenshots-unfinished")
    ap.add_argument("--sizes", default="540x960,1080x2400")
    ap.add_argument("--languages", default="en,es")
    ap.add_argument("--only", default="", help="comma-separated parts (album, stores, treat_cloud, glide, "
                    "high_tower, reward)")
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    shooter = Unfinished(os.path.abspath(a.game), a.out, set())
    parts = [p for p in filter(None, a.only.split(","))] or ["album", "stores", "treat_cloud", "glide",
                                                              "high_tower", "reward"]
    for size in a.sizes.split(","):
        for language in a.languages.split(","):
            for part in parts:
                getattr(shooter, part)(size, language)
    squeeze(shooter.taken)
    print(f"{len(shooter.taken)} screenshots in {a.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
