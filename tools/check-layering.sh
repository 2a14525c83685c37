#!/usr/bin/env bash
# Fails when an include crosses the layers: the engine (src/platform) includes no game or app code, only
# the SDL backend includes SDL headers, only the application and the tests reach into the backend, and
# the game's core folder includes none of the subsystems built on it.
set -uo pipefail
root="${1:-$(dirname "$0")/..}"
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
report "game code includes the SDL backend (only src/app creates it)" \
    "$(grep -rnE '#include +"platform/backend/sdl/' src/game src/platform | grep -v '^src/platform/backend/sdl/')"
report "game code includes the application" \
    "$(grep -rnE '#include +"app/' src/game)"
report "game/core includes a subsystem built on it" \
    "$(grep -rnE '#include +"game/(scenes|room|stacking|rescue|collection|tutorial|store|shell)/' src/game/core)"
# The art the game reads (baked atlases, GameArt) builds without Cairo, for the browser: the game
# outside game/art reaches the art only through those Cairo-free headers (ArtLibrary.h for its names),
# and they include no drawing code.
art_free='BakedArt|GameArt|ArtDrawer'
report "game code outside game/art includes the Cairo drawing (use GameArt, see BakedArt.h)" \
    "$(grep -rnE '#include +"game/art/' src/game | grep -v '^src/game/art/' |
        grep -vE "#include +\"game/art/(${art_free}|ArtLibrary)\.h\"")"
report "a Cairo-free art file includes the drawing" \
    "$(grep -nE '#include +("game/art/|<cairo)' src/game/art/{BakedArt,GameArt}.{h,cpp} src/game/art/ArtDrawer.h \
        src/platform/render/QoiImage.{h,cpp} | grep -vE "#include +\"game/art/(${art_free})\.h\"")"
[ $status -eq 0 ] && echo "layering: ok"
exit $status
