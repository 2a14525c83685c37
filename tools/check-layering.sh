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
# The page's backend pieces (backend/web) stand beside SDL's and may use its declarations.
report "game code includes the SDL backend (only src/app creates it)" \
    "$(grep -rnE '#include +"platform/backend/sdl/' src/game src/platform | grep -vE '^src/platform/backend/(sdl|web)/')"
report "a browser header outside the page's backend (src/platform/backend/web, src/app/web)" \
    "$(grep -rnE '#include +<emscripten' src tests bench | grep -vE '^src/(platform/backend|app)/web/')"
report "game code includes the application" \
    "$(grep -rnE '#include +"app/' src/game)"
report "game/core includes a subsystem built on it" \
    "$(grep -rnE '#include +"game/(scenes|room|stacking|rescue|collection|tutorial|store|shell)/' src/game/core)"
[ $status -eq 0 ] && echo "layering: ok"
exit $status
