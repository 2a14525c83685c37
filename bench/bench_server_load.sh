#!/usr/bin/env bash
# Load benchmark of the reference server's time endpoint over TLS on loopback, with wrk.
#   bash bench/bench_server_load.sh [BUILD_DIR] [DURATION_S] [CONNECTIONS] [THREADS]
# defaults: build/default 10 64 4. Prints wrk's report, then one summary line with the requests per
# second and the 99th percentile latency. The server runs with a throw-away data folder and secret.
set -euo pipefail
BUILD=${1:-build/default}
DURATION=${2:-10}
CONNECTIONS=${3:-64}
THREADS=${4:-4}

SERVER="$BUILD/mewstack-server"
[ -x "$SERVER" ] || { echo "bench_server_load: build first (missing $SERVER)" >&2; exit 1; }
command -v wrk >/dev/null || { echo "bench_server_load: wrk is not installed (tools/install-deps.sh)" >&2; exit 1; }

WORK=$(mktemp -d)
MEWSTACK_PROMO_SECRET=$(LC_ALL=C tr -dc 'A-Za-z0-9' < <(head -c 256 /dev/urandom) | cut -c1-16)
export MEWSTACK_PROMO_SECRET
# wrk opens all its connections from one address: let them all in.
"$SERVER" serve --port 0 --bind 127.0.0.1 --data-dir "$WORK" --max-per-address $((CONNECTIONS * 2)) > "$WORK/port" 2> "$WORK/log" &
SERVER_PID=$!
trap 'kill "$SERVER_PID" 2>/dev/null || true; wait "$SERVER_PID" 2>/dev/null || true; rm -rf "$WORK"' EXIT

PORT=
for _ in $(seq 50); do
  PORT=$(head -n 1 "$WORK/port" 2>/dev/null || true)
  [ -n "$PORT" ] && break
  sleep 0.1
done
[ -n "$PORT" ] || { echo "bench_server_load: server did not start:" >&2; cat "$WORK/log" >&2; exit 1; }

URL="https://127.0.0.1:$PORT/server-tools/ServerTime.php"
REPORT=$(wrk -t"$THREADS" -c"$CONNECTIONS" -d"${DURATION}s" --latency "$URL")
echo "$REPORT"
RPS=$(awk '/^Requests\/sec:/ {print $2}' <<<"$REPORT")
P99=$(awk '$1 == "99%" {print $2}' <<<"$REPORT")
ERRORS=$(awk '/Non-2xx|Socket errors/' <<<"$REPORT")
echo "bench_server_load: time endpoint, ${CONNECTIONS} connections, ${DURATION}s: ${RPS} requests/s, p99 ${P99}"
[ -z "$ERRORS" ] || echo "bench_server_load: $ERRORS"
