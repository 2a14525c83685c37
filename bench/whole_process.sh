#!/usr/bin/env bash
# Whole-process figures of the game next to its measuring sticks, measured side by side in one run:
# wall time and peak RSS from /usr/bin/time -v, medians of RUNS runs, ratios against the peers.
#
#   bash bench/whole_process.sh [BUILD] [RUNS]        (defaults: build/default, 7)
#
# Peers (../shared/peers, or PEERS=DIR): the Godot 3 stacking run (godot3-server, a Debian package),
# the bare SDL program (sdl-floor/floor.c, compiled here) and, when godot3 is installed, Godot windowed.
# Windowed runs need a display; without DISPLAY an Xvfb is started on :99 for the duration.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build/default}
RUNS=${2:-7}
if [ -z "${PEERS:-}" ]; then
  for candidate in ../shared/peers ../../shared/peers; do
    [ -d "$candidate/godot-stack" ] && PEERS=$(cd "$candidate" && pwd) && break
  done
fi
[ -f "${PEERS:-}/godot-stack/project.godot" ] || { echo "no peers found (set PEERS=DIR)" >&2; exit 1; }
GAME=$BUILD/mewstack
WORK=$(mktemp -d)
XVFB_PID=
cleanup() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

[ -x "$GAME" ] || { echo "no game at $GAME (build it first)" >&2; exit 1; }
for tool in /usr/bin/time sqlite3; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done

# A data dir past the first launch, on level 21 so the level's goal does not end a 100-cat run.
seed_data() {
  rm -rf "$1" && mkdir -p "$1"
  sqlite3 "$1/prefs.sqlite3" "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,
      type TEXT NOT NULL CHECK (type IN ('int','float','text')), value NOT NULL);
    INSERT INTO prefs VALUES('UNDERAGE_KEY','int',0),('TUTORIAL_COMPLETE_KEY','int',1),
                            ('CURRENT_LEVEL_KEY','int',21);"
}

# measure NAME CMD…: runs the command RUNS times (each at most 10 minutes); appends "wall_s rss_kib" lines to $WORK/NAME.
measure() {
  local name=$1; shift
  : >"$WORK/$name"
  for _ in $(seq "$RUNS"); do
    [ "${SEED_EACH:-}" = 1 ] && seed_data "$WORK/data"
    [ "${COLD_EACH:-}" = 1 ] && rm -rf "$WORK/cache"
    /usr/bin/time -v -o "$WORK/time.txt" timeout 600 "$@" >/dev/null 2>"$WORK/$name.log" ||
      { echo "$name failed; its log:" >&2; tail -5 "$WORK/$name.log" >&2; return 1; }
    awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; w = s }
                /Maximum resident set size/ { r = $2 }
                END { printf "%.4f %d\n", w, r }' "$WORK/time.txt" >>"$WORK/$name"
  done
}
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.4f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
wall() { awk '{ print $1 }' "$WORK/$1" | median; }
rss() { awk '{ printf "%.1f\n", $2 / 1024 }' "$WORK/$1" | median; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "?" }'; }

ensure_display() {
  if [ -z "${DISPLAY:-}" ]; then
    command -v Xvfb >/dev/null || { echo "windowed figures need a display or Xvfb" >&2; return 1; }
    Xvfb :99 -screen 0 1080x1920x24 >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=:99
    sleep 1
  fi
}

echo "machine: $(nproc) cores, $(uname -m), runs per figure: $RUNS" >&2

# 1. Headless 100-cat run and topple, against Godot 3 headless doing the same run: without the art
#    cache (headless default), with an empty cache (drawn and kept) and with a warm one (read back).
SEED_EACH=1 measure game_run "$GAME" --headless --data-dir "$WORK/data" --autoplay 100
SEED_EACH=1 COLD_EACH=1 measure game_cold "$GAME" --headless --data-dir "$WORK/data" --cache-dir "$WORK/cache" --autoplay 100
SEED_EACH=1 measure game_warm "$GAME" --headless --data-dir "$WORK/data" --cache-dir "$WORK/cache" --autoplay 100
HAVE_GODOT=0
if command -v godot3-server >/dev/null; then
  HAVE_GODOT=1
  measure godot_run godot3-server --path "$PEERS/godot-stack" --fixed-fps 60 -- --cats=100
fi

# 2. Windowed start to the first presented frame, against a bare SDL program.
HAVE_WINDOW=0
if ensure_display; then
  HAVE_WINDOW=1
  cc -O2 "$PEERS/sdl-floor/floor.c" -o "$WORK/sdl-floor" $(pkg-config --cflags --libs sdl2)
  printf '%s\n' '{"cmd":"advance","seconds":0.0167}' '{"cmd":"quit"}' >"$WORK/first-frame.jsonl"
  # A player's windowed start: the art cache warm (the first launch ever draws and keeps it).
  SEED_EACH=1 measure game_start "$GAME" --data-dir "$WORK/data" --cache-dir "$WORK/cache" --offline --script "$WORK/first-frame.jsonl"
  measure floor_start "$WORK/sdl-floor"
  # 3. Peak RSS playing windowed (a 10-cat attract run; it plays in real time).
  RUNS_SAVED=$RUNS; RUNS=1
  SEED_EACH=1 measure game_play "$GAME" --data-dir "$WORK/data" --cache-dir "$WORK/cache" --offline --autoplay 10
  SEED_EACH=1 COLD_EACH=1 measure game_play_cold "$GAME" --data-dir "$WORK/data" --cache-dir "$WORK/cache" --offline --autoplay 10
  HAVE_GODOT_WINDOW=0
  if command -v godot3 >/dev/null; then
    HAVE_GODOT_WINDOW=1
    measure godot_play godot3 --path "$PEERS/godot-stack" --fixed-fps 60 -- --cats=100
  fi
  RUNS=$RUNS_SAVED
fi

# 4. The offscreen software frame at 540x960 and the allocations per frame of a 100-cat run.
FRAME_MS=$("$BUILD/bench/bench_render" --benchmark_filter='BM_OffscreenFrame$' --benchmark_repetitions="$RUNS" \
  --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
  awk -F, '/_median/ { d = $5 == "ns" ? 1e6 : $5 == "us" ? 1e3 : $5 == "s" ? 1e-3 : 1; printf "%.2f", $3 / d }')
ALLOCS=$("$BUILD/bench/bench_stacking" --benchmark_filter=BM_HundredCatRunWithTopple --benchmark_format=csv \
  2>/dev/null | awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == "\"allocations_per_frame\"" || $i == "allocations_per_frame") c = i }
                         NR > 1 && c { printf "%.4f", $c }')

printf '\n| figure | Mewstack | peer | ratio | goal |\n|---|---|---|---|---|\n'
if [ "$HAVE_GODOT" = 1 ]; then
  printf '| headless 100-cat run + topple, wall | %.3f s | Godot 3: %.3f s | %s× | ≤ 0.25× |\n' \
    "$(wall game_run)" "$(wall godot_run)" "$(ratio "$(wall game_run)" "$(wall godot_run)")"
  printf '| its peak RSS | %s MiB | Godot 3: %s MiB | %s× | ≤ 1.5× |\n' \
    "$(rss game_run)" "$(rss godot_run)" "$(ratio "$(rss game_run)" "$(rss godot_run)")"
  for c in cold warm; do
    printf '| the same, art cache %s: wall, peak RSS | %.3f s, %s MiB | | %s×, %s× | |\n' "$c" \
      "$(wall game_$c)" "$(rss game_$c)" "$(ratio "$(wall game_$c)" "$(wall godot_run)")" \
      "$(ratio "$(rss game_$c)" "$(rss godot_run)")"
  done
else
  printf '| headless 100-cat run + topple, wall | %.3f s | (godot3-server missing) | | |\n' "$(wall game_run)"
  printf '| its peak RSS | %s MiB | | | |\n' "$(rss game_run)"
fi
if [ "$HAVE_WINDOW" = 1 ]; then
  printf '| windowed start to the first presented frame | %.3f s | bare SDL: %.3f s | %s× | ≤ 1.3× |\n' \
    "$(wall game_start)" "$(wall floor_start)" "$(ratio "$(wall game_start)" "$(wall floor_start)")"
  GODOT_W=""
  [ "$HAVE_GODOT_WINDOW" = 1 ] && GODOT_W="; Godot 3 windowed $(rss godot_play) MiB"
  printf '| peak RSS playing windowed (10-cat attract run) | %s MiB | bare SDL %s MiB%s | +%s MiB | ≤ bare SDL + 40 MiB |\n' \
    "$(rss game_play)" "$(rss floor_start)" "$GODOT_W" \
    "$(awk -v a="$(rss game_play)" -v b="$(rss floor_start)" 'BEGIN { printf "%.1f", a - b }')"
  printf '| the same, art cache cold (first launch) | %s MiB | | +%s MiB | |\n' "$(rss game_play_cold)" \
    "$(awk -v a="$(rss game_play_cold)" -v b="$(rss floor_start)" 'BEGIN { printf "%.1f", a - b }')"
fi
printf '| offscreen software frame, 540x960 (bench_render, median) | %s ms | 60 Hz budget 16.7 ms | | ≤ 4 ms |\n' "${FRAME_MS:-?}"
printf '| allocations per frame, 100-cat run (bench_stacking) | %s | | | 0 |\n' "${ALLOCS:-?}"
