#!/usr/bin/env bash
# Load benchmark of the reference server over TLS on loopback, with wrk: requests per second and p99
# latency of the time endpoint (on kept-alive connections, and with a new TLS connection per request)
# and of redemptions (an unlimited code, so every request writes a
# grant), on the SQLite file and on PostgreSQL, with one process and with four processes sharing one
# port (SO_REUSEPORT). Prints one table.
#   bash bench/bench_server_load.sh [BUILD_DIR] [DURATION_S] [CONNECTIONS] [THREADS]
# defaults: build/default 5 64 4. The servers run with throw-away data folders and secret; the
# PostgreSQL cluster is a throw-away one in a temporary folder (initdb/pg_ctl, as `nobody` when run as
# root), with its default durability (fsync on).
set -euo pipefail
BUILD=${1:-build/default}
DURATION=${2:-5}
CONNECTIONS=${3:-64}
THREADS=${4:-4}

SERVER="$BUILD/mewstack-server"
[ -x "$SERVER" ] || { echo "bench_server_load: build first (missing $SERVER)" >&2; exit 1; }
command -v wrk >/dev/null || { echo "bench_server_load: wrk is not installed (tools/install-deps.sh)" >&2; exit 1; }
PG_BIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)

WORK=$(mktemp -d)
chmod 755 "$WORK"
PIDS=()
AS=()
if [ "$(id -u)" -eq 0 ]; then AS=(runuser -u nobody --); fi
cleanup() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  if [ -n "$PG_BIN" ] && [ -f "$WORK/pg/data/postmaster.pid" ]; then
    "${AS[@]}" "$PG_BIN/pg_ctl" -D "$WORK/pg/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT

MEWSTACK_PROMO_SECRET=$(LC_ALL=C tr -dc 'A-Za-z0-9' < <(head -c 256 /dev/urandom) | cut -c1-16)
export MEWSTACK_PROMO_SECRET
HASH=$(printf '%s' "$MEWSTACK_PROMO_SECRET" | md5sum | cut -d' ' -f1)

# A throw-away cluster on a Unix socket in the work folder.
PG_URL=
if [ -n "$PG_BIN" ]; then
  mkdir -p "$WORK/pg/data" "$WORK/pg/socket"
  [ ${#AS[@]} -gt 0 ] && chown -R nobody "$WORK/pg"
  chmod 700 "$WORK/pg/data"
  "${AS[@]}" "$PG_BIN/initdb" -D "$WORK/pg/data" -U mew -A trust -E UTF8 --locale=C > "$WORK/pg/initdb.log" 2>&1
  printf "listen_addresses = ''\nunix_socket_directories = '%s'\nmax_connections = 200\n" "$WORK/pg/socket" \
    >> "$WORK/pg/data/postgresql.conf"
  "${AS[@]}" "$PG_BIN/pg_ctl" -D "$WORK/pg/data" -l "$WORK/pg/server.log" -w start > /dev/null
  PG_URL="postgresql:///postgres?host=$WORK/pg/socket&port=5432&user=mew"
else
  echo "bench_server_load: PostgreSQL is not installed; its rows are left out" >&2
fi

# Starts N servers on one port over one store; sets PORT.
start_servers() {
  local n=$1 database=$2 data=$3
  PORT=0
  for i in $(seq "$n"); do
    "$SERVER" serve --port "$PORT" --reuse-port --bind 127.0.0.1 --data-dir "$data" ${database:+--database "$database"} \
      --rate-limit 0 --max-per-address $((CONNECTIONS * 2)) > "$WORK/port.$i" 2> "$WORK/log.$i" &
    PIDS+=($!)
    local port=
    for _ in $(seq 100); do
      port=$(head -n 1 "$WORK/port.$i" 2>/dev/null || true)
      [ -n "$port" ] && break
      sleep 0.1
    done
    [ -n "$port" ] || { echo "bench_server_load: server did not start:" >&2; cat "$WORK/log.$i" >&2; exit 1; }
    PORT=$port
  done
}

stop_servers() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  PIDS=()
}

ROWS=()
measure() {
  local what=$1 store=$2 n=$3 path=$4
  shift 4
  local report rps p99 non2xx errors
  report=$(wrk -t"$THREADS" -c"$CONNECTIONS" -d"${DURATION}s" --latency "$@" "https://127.0.0.1:$PORT$path")
  rps=$(awk '/^Requests\/sec:/ {print $2}' <<<"$report")
  p99=$(awk '$1 == "99%" {print $2}' <<<"$report")
  non2xx=$(awk '/Non-2xx/ {print $NF}' <<<"$report")
  errors=$(awk '/Socket errors/ {print $0}' <<<"$report" | sed 's/^ *Socket errors: //')
  ROWS+=("$(printf '| %-13s | %-10s | %9s | %12s | %9s | %s' "$what" "$store" "$n" "$rps" "$p99" "${non2xx:-0} non-2xx${errors:+, $errors}")")
}

for store in sqlite postgresql; do
  [ "$store" = postgresql ] && [ -z "$PG_URL" ] && continue
  for n in 1 4; do
    data="$WORK/data-$store-$n"
    mkdir -p "$data"
    database=
    [ "$store" = postgresql ] && database=$PG_URL
    "$SERVER" codes add "LOAD$n" c:1 --data-dir "$data" ${database:+--database "$database"} > /dev/null
    start_servers "$n" "$database" "$data"
    measure time "$store" "$n" /server-tools/ServerTime.php
    # As a player's launch and probes do it: a fresh connection, so a TLS handshake, per request.
    [ "$store" = sqlite ] && measure "time, new TLS" "$store" "$n" /server-tools/ServerTime.php -H "Connection: close"
    measure redemption "$store" "$n" "/mewstack/pcoder.php?code=LOAD$n&hash=$HASH"
    stop_servers
  done
done

echo "bench_server_load: wrk -t$THREADS -c$CONNECTIONS -d${DURATION}s over TLS on 127.0.0.1, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "| endpoint      | store      | processes | requests/s   | p99       | errors"
echo "|---------------|------------|-----------|--------------|-----------|-------"
printf '%s\n' "${ROWS[@]}"
