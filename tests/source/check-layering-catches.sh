#!/usr/bin/env bash
# The layering check must fail on what it guards against: plants each kind of bad include in a small
# copy of the tree's shape and expects the check to name it, then expects a clean copy to pass. Given the
# built game, it also unwires a field a builder fills and expects the check to name the owner, the field
# and the builder.
set -uo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/tools/check-layering.sh"
game="${1:-}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
plant() { # name, file, include line, message the check must print[, game and its arguments]
    local tree="$tmp/$1"
    mkdir -p "$tree/src/platform/core" "$tree/src/game/core" "$tree/src/game/room" "$tree/tests" "$tree/bench"
    echo '#include "game/core/A.h"' >"$tree/src/game/room/B.cpp"
    if [ -n "$2" ]; then
        mkdir -p "$(dirname "$tree/$2")"
        echo "$3" >>"$tree/$2"
    fi
    out=$(bash "$check" "$tree" "${@:5}" 2>&1)
    rc=$?
    if [ -z "$4" ]; then
        [ $rc -eq 0 ] || { echo "clean tree failed ($1): $out"; fail=1; }
    elif [ $rc -eq 0 ] || ! grep -qF "$4" <<<"$out"; then
        echo "not caught: $1 (exit $rc): $out"
        fail=1
    elif [ $# -gt 4 ] && ! grep -qF -- "--check-wiring, exit 1)" <<<"$out"; then
        echo "the wiring check did not end with its faults (exit 1): $1: $out" # a crash, say
        fail=1
    fi
}
plant clean "" "" ""
plant back-edge src/game/core/A.cpp '#include "game/room/B.h"' "src/game/core/A.cpp:1: core includes game/room"
plant unplaced-folder src/game/extras/C.h '#include "game/core/A.h"' "src/game/extras"
plant engine-includes-game src/platform/core/E.cpp '#include "game/core/A.h"' "the engine includes game"
plant sdl-outside-backend src/game/core/S.cpp "#include <""SDL.h>" "an SDL header outside"
plant drawing-in-a-scene src/game/scenes/D.cpp '#include "game/art/CatArt.h"' "includes the Cairo drawing"
plant cairo-in-the-reader src/game/art/GameArt.h "#include <""cairo.h>" "a Cairo-free art file includes the drawing"
if [ -n "$game" ]; then
    plant wired "" "" "" "$game"
    # A Refs field left empty: the shape of the tree is clean, the game's wiring is not. The credits'
    # field waits for the credits to open; the letter's is used by the first frame of a new player.
    plant unwired-credits "" "" "CreditsHandler.bgTexture is empty: shell::BuildCredits wires it" \
        "$game" --unwire CreditsHandler.bgTexture
    plant unwired-letter "" "" "TutorialHelper.blackBG is empty: GameScene::BuildTutorial wires it" \
        "$game" --unwire TutorialHelper.blackBG
    # Used as the game scene wakes (the title panel follows the camera from its OnEnable): the check
    # must name it and stop before the scene runs, not crash.
    plant unwired-on-wake "" "" "LobbyViewFollower.cameraMovement is empty: GameScene::BuildLobby wires it" \
        "$game" --unwire LobbyViewFollower.cameraMovement
fi
[ $fail -eq 0 ] && echo "layering check: every planted fault caught"
exit $fail
