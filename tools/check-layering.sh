#!/usr/bin/env bash
# Fails when an include crosses the layers: the engine (src/platform) includes no game or app code, only
# the SDL backend includes SDL headers, only the application and the tests reach into the backend, and
# each folder of src/game includes only itself and the folders below it in GAME_ORDER. Given the built
# game (and arguments for it, such as a test's --unwire), it also fails on a scene builder that leaves a
# Refs field empty: `mewstack --check-wiring` builds every scene and names each such field.
# Usage: check-layering.sh ROOT [GAME_BINARY [GAME_ARGS...]]
set -uo pipefail
root="${1:-$(dirname "$0")/..}"
game="${2:-}"
game_args=("${@:3}")
# The game's path as given, from where the check was started.
[ -n "$game" ] && [[ "$game" != /* ]] && [[ "$game" == */* ]] && game="$PWD/$game"
cd "$root" || exit 2
status=0
report() { # rule, grep output
    if [ -n "$2" ]; then
        echo "layering: $1:"
        echo "$2" | sed 's/^/  /'
        status=1
    fi
}
report "the engine includes game or app code" \
    "$(grep -rnE '#include +"(game|app)/' src/platform)"
report "an SDL header outside src/platform/backend/sdl" \
    "$(grep -rnE '#include +[<"]SDL' src tests bench | grep -v '^src/platform/backend/sdl/')"
# The page's backend pieces (backend/web) stand beside SDL's and may use its declarations.
report "game code includes the SDL backend (only src/app creates it)" \
    "$(grep -rnE '#include +"platform/backend/sdl/' src/game src/platform | grep -vE '^src/platform/backend/(sdl|web)/')"
report "a browser header outside the page's backend (src/platform/backend/web, src/app/web)" \
    "$(grep -rnE '#include +<emscripten' src tests bench | grep -vE '^src/(platform/backend|app)/web/')"
report "game code includes the application" \
    "$(grep -rnE '#include +"app/' src/game)"
# The folders of src/game from the bottom up (docs/ARCHITECTURE.md explains each): a folder may include
# its own headers and those of the folders before it, never one after it.
GAME_ORDER=(core art sound time presentation shell tutorial screenshot collection store stacking rescue room
            album wheel scenes)
declare -A rank
for i in "${!GAME_ORDER[@]}"; do rank[${GAME_ORDER[$i]}]=$i; done
unranked=""
back_edges=""
for dir in src/game/*/; do
    folder=$(basename "$dir")
    if [ -z "${rank[$folder]+set}" ]; then
        unranked+="src/game/$folder"$'\n'
        continue
    fi
    while IFS=: read -r file line target; do
        [ -n "$file" ] || continue
        if [ -z "${rank[$target]+set}" ] || [ "${rank[$target]}" -gt "${rank[$folder]}" ]; then
            back_edges+="$file:$line: $folder includes game/$target"$'\n'
        fi
    done < <(grep -rnoE '#include +"game/[A-Za-z_]+/' "$dir" | sed -E 's#^([^:]*):([0-9]*):.*game/([A-Za-z_]+)/$#\1:\2:\3#')
done
report "a folder of src/game that GAME_ORDER does not place (add it to the order)" "${unranked%$'\n'}"
report "a folder of src/game includes one above it in GAME_ORDER (${GAME_ORDER[*]})" "${back_edges%$'\n'}"
# The art the game reads (baked atlases, GameArt) builds without Cairo, for the browser: the game
# outside game/art reaches the art only through those Cairo-free headers (ArtLibrary.h for its names),
# and they include no drawing code.
art_free='BakedArt|GameArt|ArtDrawer'
report "game code outside game/art includes the Cairo drawing (use GameArt, see BakedArt.h)" \
    "$(grep -rnE '#include +"game/art/' src/game | grep -v '^src/game/art/' |
        grep -vE "#include +\"game/art/(${art_free}|ArtLibrary)\.h\"")"
report "a Cairo-free art file includes the drawing" \
    "$(grep -snE '#include +("game/art/|<cairo)' src/game/art/{BakedArt,GameArt}.{h,cpp} src/game/art/ArtDrawer.h \
        src/platform/render/QoiImage.{h,cpp} src/game/art/without-cairo/*.cpp | grep -vE "#include +\"game/art/(${art_free})\.h\"")"
if [ -n "$game" ]; then
    wiring=$("$game" --check-wiring "${game_args[@]}" 2>/dev/null)
    rc=$?
    if [ $rc -ne 0 ]; then
        faults=$(grep '^wiring: ' <<<"$wiring" | grep -v '^wiring: ok$')
        report "a scene builder leaves a Refs field empty ($game --check-wiring, exit $rc)" \
            "${faults:-no fault named; run it to see its log}"
    fi
fi
[ $status -eq 0 ] && echo "layering: ok"
exit $status
