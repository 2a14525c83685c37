#!/usr/bin/env python3
"""Before/after shots of what a pass on the look fixed, at the sizes and languages where each showed.

    tools/before-after.py --before OLD/mewstack --after build/default/mewstack --out docs/screenshots/look
                          [--only NAME,...]

Each item is shot with both builds through the automation protocol on a fresh data folder of a
returning player (`<item>_<language>_<size>[_large]_before.png`, `…_after.png`). Build the "before"
game from the commit before the pass (for example with `git worktree add`). PNGs are squeezed with
pngquant when it is installed. Needs only Python 3's standard library."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screenshots import Game, seed_prefs, squeeze  # noqa: E402


def wait(game, name, seconds=15):
    return game.send(cmd="waitfor", name=name, seconds=seconds).get("ok", False)


def tap(game, name, then=None, settle=0.8):
    game.send(cmd="tap", name=name)
    if then:
        wait(game, then)
    game.advance(settle)


def lobby(game):
    wait(game, "Lbl_Menu_Game", 20)
    game.advance(1)


def rescue_reward(game):
    lobby(game)
    tap(game, "LobbyWindow", "InventoryButton", 1.5)
    tap(game, "InventoryButton", "InventorySlot_0", 0.6)
    tap(game, "InventorySlot_0", None, 0.6)
    toy = game.get("toyObject")
    w, h = game.size
    x, y, step = toy["screen"][0], toy["screen"][1] - h / 40, -0.03 * h
    game.send(cmd="press", x=x, y=y)
    for _ in range(400):
        if game.state()["rescue"]["state"] != "ToyHeld":
            break
        if not w * 0.15 < x + step < w * 0.85:
            step = -step
        x += step
        game.send(cmd="move", x=x, y=y)
    game.send(cmd="release", x=x, y=y)
    wait(game, "RewardScreenshotButton")
    game.advance(1.5)


def toy_held(game):
    """The garden with a toy held up: the heart bar shows beside the back button."""
    lobby(game)
    tap(game, "LobbyWindow", "InventoryButton", 1.5)
    tap(game, "InventoryButton", "InventorySlot_0", 0.6)
    tap(game, "InventorySlot_0", None, 0.6)
    toy = game.get("toyObject")
    x, y = toy["screen"][0], toy["screen"][1] - game.size[1] / 40
    game.send(cmd="press", x=x, y=y)
    for _ in range(8):
        x -= game.size[0] / 40
        game.send(cmd="move", x=x, y=y)
    game.advance(0.3)


def end_of_run(game):
    lobby(game)
    tap(game, "LobbyCat", None, 0.2)
    game.drop(True)
    game.drop(False)
    wait(game, "Game_Over_UI", 20)
    game.advance(2)


# name, sizes, languages, large text, extra int prefs, how to get there
ITEMS = [
    ("album_card_accept", ["540x960"], ["es"], False, {}, lambda g: (
        lobby(g), tap(g, "btnAlbum", "Gallery_Popup"), tap(g, "GallerySlot_0", "lbl_CatName"))),
    ("album_title", ["540x960", "1080x2400"], ["es"], True, {}, lambda g: (
        lobby(g), tap(g, "btnAlbum", "Gallery_Popup"))),
    ("album_faces_tab", ["540x960"], ["en"], False, {}, lambda g: (
        lobby(g), tap(g, "btnAlbum", "Gallery_Popup"), tap(g, "imgFacesButton", "GallerySlot_0"))),
    ("rescue_reward_adopt", ["540x960"], ["es"], True, {"NORMAL_TOY_STOCK_KEY": 1}, rescue_reward),
    ("coin_store", ["540x960", "1080x2400"], ["en"], True, {"PLAYER_COINS_KEY": 1234}, lambda g: (
        lobby(g), tap(g, "btnStore", "coinStoreObj"))),
    ("end_of_run", ["540x960", "1080x2400"], ["es"], False, {}, end_of_run),
    ("promo", ["540x960"], ["en"], False, {}, lambda g: (
        lobby(g), tap(g, "btnSettings", "Settings_Popup"), tap(g, "btnPromoCodes", "codeField"))),
    ("settings", ["540x960"], ["en"], False, {}, lambda g: (
        lobby(g), tap(g, "btnSettings", "Settings_Popup"))),
    ("credits", ["540x960"], ["es"], False, {}, lambda g: (
        lobby(g), tap(g, "btnSettings", "Settings_Popup"), tap(g, "btnCredits", "creditsContent", 2))),
    ("lobby", ["540x960", "720x1280", "1080x2400"], ["en"], False, {}, lobby),
    ("garden_toy_held", ["540x960", "1080x2400"], ["en"], False, {"NORMAL_TOY_STOCK_KEY": 1}, toy_held),
]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--before", required=True)
    ap.add_argument("--after", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--only", default="")
    a = ap.parse_args()
    only = set(filter(None, a.only.split(",")))
    os.makedirs(a.out, exist_ok=True)
    taken = []
    for name, sizes, languages, large, ints, reach in ITEMS:
        if only and name not in only:
            continue
        for size in sizes:
            for language in languages:
                for tag, exe in (("before", a.before), ("after", a.after)):
                    data_dir = tempfile.mkdtemp(prefix="mewstack-look-")
                    seed_prefs(data_dir, dict(ints, ROOM_TUTORIAL_COMPLETE_KEY=1, TEXT_SIZE_KEY=int(large)))
                    game = Game(exe, data_dir, size, language, ("--now", "2026-06-15T18:30:00"))
                    game.size = tuple(int(v) for v in size.split("x"))
                    try:
                        reach(game)
                        path = os.path.join(a.out, f"{name}_{language}_{size}{'_large' if large else ''}_{tag}.png")
                        if game.send(cmd="screenshot", path=os.path.abspath(path)).get("ok"):
                            taken.append(path)
                    finally:
                        game.quit()
                        shutil.rmtree(data_dir, ignore_errors=True)
    squeeze(taken)
    print("\n".join(taken))


if __name__ == "__main__":
    main()
