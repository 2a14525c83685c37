#!/usr/bin/env bash
# Serves the web build (build/web) with the local server on 127.0.0.1 and prints the page's address on
# stdout; the page's time, promo-code and probe requests go to the same server. Plain HTTP, which
# browsers treat as a secure origin on loopback only, so the service worker runs. Ctrl-C stops it.
# PORT=N picks the port (default: a free one).
set -euo pipefail
BUILD=${BUILD:-build/default}
WEB=${WEB:-build/web}
RUN=build/run-web
SERVER="$BUILD/mewstack-server"
mkdir -p "$RUN/server"
umask 077
SECRET_FILE="$RUN/promo_secret"
if [ ! -s "$SECRET_FILE" ]; then
  RANDOM_TEXT=$(LC_ALL=C tr -dc 'A-Za-z0-9' < <(head -c 1024 /dev/urandom))
  printf '%s' "${RANDOM_TEXT:0:16}" > "$SECRET_FILE"
fi
while read -r code rewards; do
  "$SERVER" codes add "$code" "$rewards" --data-dir "$RUN/server" >/dev/null
done <<'CODES'
MEWSTACK100 c:100
WELCOME c:250@t:2@n:1
KITTENPACK s:12,27,40@f:5,9
TOYBOX n:3@p:1
TREATS5 t:5
CODES

# The page reads the promo secret from mewstack.toml beside it. Anything in that file is readable by
# every visitor: it is written here for this loopback server only and removed when it stops.
umask 022
printf '# Written by tools/run-web.sh for the local server; removed when it stops.\npromo_secret = "%s"\n' \
  "$(cat "$SECRET_FILE")" > "$WEB/mewstack.toml"
"$SERVER" serve --web-root "$WEB" --plain-http --bind 127.0.0.1 --port "${PORT:-0}" --data-dir "$RUN/server" \
  --secret-file "$SECRET_FILE" > "$RUN/server.port" 2> "$RUN/server.log" &
SERVER_PID=$!
stop() {
  kill "$SERVER_PID" 2>/dev/null || true
  wait "$SERVER_PID" 2>/dev/null || true
  rm -f "$WEB/mewstack.toml"
}
trap stop EXIT
trap 'exit 130' INT TERM
port=
for _ in $(seq 50); do
  port=$(head -n 1 "$RUN/server.port" 2>/dev/null || true)
  [ -n "$port" ] && break
  kill -0 "$SERVER_PID" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "run-web: the local server did not start (see $RUN/server.log)" >&2
  exit 1
fi
echo "http://127.0.0.1:$port/"
echo "run-web: serving $WEB (log: $RUN/server.log); Ctrl-C stops" >&2
wait "$SERVER_PID"
