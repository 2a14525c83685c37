#!/usr/bin/env bash
# Starts the game window. Extra arguments go to the game.
# Online (the default): the reference server runs on 127.0.0.1 with a few demo codes, and the game is
# pointed at it through build/run/mewstack.toml. OFFLINE=1 plays with no server at all.
set -euo pipefail
BUILD=${BUILD:-build/default}
OFFLINE=${OFFLINE:-}

if [ -n "$OFFLINE" ]; then
  exec "$BUILD/mewstack" --offline "$@"
fi

RUN=build/run
SERVER_DATA="$RUN/server"
SECRET_FILE="$RUN/promo_secret"
mkdir -p "$SERVER_DATA"
umask 077

# The promo secret is made once per checkout and shared only by the two files below.
if [ ! -s "$SECRET_FILE" ]; then
  RANDOM_TEXT=$(LC_ALL=C tr -dc 'A-Za-z0-9' < <(head -c 1024 /dev/urandom))
  printf '%s' "${RANDOM_TEXT:0:16}" > "$SECRET_FILE"
fi
SECRET=$(cat "$SECRET_FILE")

SERVER="$BUILD/mewstack-server"
while read -r code rewards; do
  "$SERVER" codes add "$code" "$rewards" --data-dir "$SERVER_DATA" >/dev/null
done <<'CODES'
MEWSTACK100 c:100
WELCOME c:250@t:2@n:1
KITTENPACK s:12,27,40@f:5,9
TOYBOX n:3@p:1
TREATS5 t:5
CODES

"$SERVER" serve --port 0 --bind 127.0.0.1 --data-dir "$SERVER_DATA" --secret-file "$SECRET_FILE" \
  > "$RUN/server.port" 2> "$RUN/server.log" &
SERVER_PID=$!
stop_server() {
  kill "$SERVER_PID" 2>/dev/null || true
  wait "$SERVER_PID" 2>/dev/null || true
}
trap stop_server EXIT
trap 'exit 130' INT TERM

PORT=
for _ in $(seq 50); do
  PORT=$(head -n 1 "$RUN/server.port" 2>/dev/null || true)
  [ -n "$PORT" ] && break
  kill -0 "$SERVER_PID" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$PORT" ]; then
  echo "run-game: the local server did not start (see $RUN/server.log); playing offline" >&2
  "$BUILD/mewstack" --offline "$@"
  exit $?
fi

BASE="https://127.0.0.1:$PORT"
CA_FILE="$(cd "$SERVER_DATA/tls" && pwd)/cert.pem"
cat > "$RUN/mewstack.toml" <<TOML
# Written by tools/run-game.sh for the local reference server; rewritten on every run.
time_server_url = "$BASE/server-tools/ServerTime.php"
probe_url = "$BASE/probe"
promo_url_template = "$BASE/mewstack/pcoder.php?code={0}&hash={1}"
promo_secret = "$SECRET"
ca_file = "$CA_FILE"
TOML

echo "run-game: local server at $BASE (log: $RUN/server.log)" >&2
"$BUILD/mewstack" --config "$RUN/mewstack.toml" "$@"
