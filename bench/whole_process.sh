#!/usr/bin/env bash
# Whole-process figures of the game next to its measuring sticks, measured side by side in one run:
# wall time (nanosecond clock around the process) and peak RSS (/usr/bin/time -v), medians of RUNS runs,
# ratios against the peers. Every start is measured twice: "cold" with an empty art cache folder (a
# first launch) and "warm" with the folder the cold runs left (a later launch); the art comes baked with
# the build (share/mewstack/art), so both should draw nothing and leave the folder empty.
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

# measure NAME CMD…: runs the command once (at most 10 minutes) and appends "wall_s rss_kib" to
# $WORK/NAME. SEED_EACH=1 seeds the data dir first, COLD_EACH=1 empties the art cache folder first.
measure() {
  local name=$1; shift
  [ "${SEED_EACH:-}" = 1 ] && seed_data "$WORK/data"
  [ "${COLD_EACH:-}" = 1 ] && rm -rf "$WORK/cache"
  local start end
  start=$(date +%s%N)
  /usr/bin/time -v -o "$WORK/time.txt" timeout 600 "$@" >/dev/null 2>"$WORK/$name.log" ||
    { echo "$name failed; its log:" >&2; tail -5 "$WORK/$name.log" >&2; return 1; }
  end=$(date +%s%N)
  awk -F': ' -v ns=$((end - start)) '/Maximum resident set size/ { r = $2 }
              END { printf "%.4f %d\n", ns / 1e9, r }' "$WORK/time.txt" >>"$WORK/$name"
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

# 1. Headless 100-cat run and topple, against Godot 3 headless doing the same run, and 2. the windowed
#    start to the first presented frame against a bare SDL program: the runs of the game and its peer
#    take turns, so both see the same load on this shared machine. Cold: an empty art cache folder;
#    warm: the folder the cold run left. The game's runs use one seed: unseeded, each run plays a
#    different tower (8 200-9 200 fixed steps for the same 100 cats) and the figures move with it.
HAVE_GODOT=0
command -v godot3-server >/dev/null && HAVE_GODOT=1
HAVE_WINDOW=0
if ensure_display; then
  HAVE_WINDOW=1
  cc -O2 "$PEERS/sdl-floor/floor.c" -o "$WORK/sdl-floor" $(pkg-config --cflags --libs sdl2)
  printf '%s\n' '{"cmd":"advance","seconds":0.0167}' '{"cmd":"quit"}' >"$WORK/first-frame.jsonl"
fi
for _ in $(seq "$RUNS"); do
  SEED_EACH=1 COLD_EACH=1 measure game_cold "$GAME" --headless --seed 1 --data-dir "$WORK/data" --cache-dir "$WORK/cache" --autoplay 100
  SEED_EACH=1 measure game_warm "$GAME" --headless --seed 1 --data-dir "$WORK/data" --cache-dir "$WORK/cache" --autoplay 100
  [ "$HAVE_GODOT" = 1 ] && measure godot_run godot3-server --path "$PEERS/godot-stack" --fixed-fps 60 -- --cats=100
  if [ "$HAVE_WINDOW" = 1 ]; then
    SEED_EACH=1 COLD_EACH=1 measure start_cold "$GAME" --data-dir "$WORK/data" --cache-dir "$WORK/cache" --offline --script "$WORK/first-frame.jsonl"
    SEED_EACH=1 measure start_warm "$GAME" --data-dir "$WORK/data" --cache-dir "$WORK/cache" --offline --script "$WORK/first-frame.jsonl"
    measure floor_start "$WORK/sdl-floor"
  fi
done

# 3. Peak RSS playing windowed (a 10-cat attract run; it plays in real time, so once each).
if [ "$HAVE_WINDOW" = 1 ]; then
  SEED_EACH=1 COLD_EACH=1 measure play_cold "$GAME" --seed 1 --data-dir "$WORK/data" --cache-dir "$WORK/cache" --offline --autoplay 10
  SEED_EACH=1 measure play_warm "$GAME" --seed 1 --data-dir "$WORK/data" --cache-dir "$WORK/cache" --offline --autoplay 10
  HAVE_GODOT_WINDOW=0
  if command -v godot3 >/dev/null; then
    HAVE_GODOT_WINDOW=1
    measure godot_play godot3 --path "$PEERS/godot-stack" --fixed-fps 60 -- --cats=100
  fi
fi

# 5. The art on disk: what the build installs (share/mewstack/art) and what the runs above left in the
#    art cache folder; 6. the atlas pages' area against the sprites they hold (RGBA bytes).
ART_DIR=$BUILD/share/mewstack/art
ART_MIB=$(du -sb "$ART_DIR" 2>/dev/null | awk '{ printf "%.1f", $1 / 1048576 }')
CACHE_FILES=0 CACHE_MIB=0
if [ -d "$WORK/cache" ]; then
  CACHE_FILES=$(find "$WORK/cache" -type f | wc -l)
  CACHE_MIB=$(du -sb "$WORK/cache" | awk '{ printf "%.1f", $1 / 1048576 }')
fi
read -r PAGES_MIB SPRITES_MIB < <(python3 - "$ART_DIR" <<'PY' || echo "? ?"
import json, sys, os
pages = sprites = 0
for name in ("startup.json", "game.json"):
    t = json.load(open(os.path.join(sys.argv[1], name)))
    pages += sum(p["width"] * p["height"] * 4 for p in t["pages"])
    sprites += sum(s[4] * s[5] * 4 for s in t["sprites"])
print("%.1f %.1f" % (pages / 1048576, sprites / 1048576))
PY
)

# 4. The offscreen software frame at 540x960 and the allocations per frame of a 100-cat run.
FRAME_MS=$("$BUILD/bench/bench_render" --benchmark_filter='BM_OffscreenFrame$' --benchmark_repetitions="$RUNS" \
  --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
  awk -F, '/_median/ { d = $5 == "ns" ? 1e6 : $5 == "us" ? 1e3 : $5 == "s" ? 1e-3 : 1; printf "%.2f", $3 / d }')
ALLOCS=$("$BUILD/bench/bench_stacking" --benchmark_filter=BM_HundredCatRunWithTopple --benchmark_format=csv \
  2>/dev/null | awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == "\"allocations_per_frame\"" || $i == "allocations_per_frame") c = i }
                         NR > 1 && c { printf "%.4f", $c }')

diff() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%+.1f", a - b }'; }
printf '\n| figure | Mewstack cold / warm | peer | ratio cold / warm | goal |\n|---|---|---|---|---|\n'
if [ "$HAVE_GODOT" = 1 ]; then
  printf '| headless 100-cat run + topple, wall | %.3f / %.3f s | Godot 3: %.3f s | %s× / %s× | ≤ 0.5× |\n' \
    "$(wall game_cold)" "$(wall game_warm)" "$(wall godot_run)" \
    "$(ratio "$(wall game_cold)" "$(wall godot_run)")" "$(ratio "$(wall game_warm)" "$(wall godot_run)")"
  printf '| its peak RSS | %s / %s MiB | Godot 3: %s MiB | %s× / %s× | ≤ 1.0× |\n' \
    "$(rss game_cold)" "$(rss game_warm)" "$(rss godot_run)" \
    "$(ratio "$(rss game_cold)" "$(rss godot_run)")" "$(ratio "$(rss game_warm)" "$(rss godot_run)")"
else
  printf '| headless 100-cat run + topple, wall | %.3f / %.3f s | (godot3-server missing) | | ≤ 0.5× |\n' \
    "$(wall game_cold)" "$(wall game_warm)"
  printf '| its peak RSS | %s / %s MiB | | | ≤ 1.0× |\n' "$(rss game_cold)" "$(rss game_warm)"
fi
if [ "$HAVE_WINDOW" = 1 ]; then
  GODOT_W=""
  [ "$HAVE_GODOT_WINDOW" = 1 ] && GODOT_W="; Godot 3 windowed $(rss godot_play) MiB"
  printf '| windowed play (10-cat attract run), peak RSS over the bare SDL program | %s / %s MiB | bare SDL %s MiB%s | %s / %s MiB | ≤ +60 MiB |\n' \
    "$(rss play_cold)" "$(rss play_warm)" "$(rss floor_start)" "$GODOT_W" \
    "$(diff "$(rss play_cold)" "$(rss floor_start)")" "$(diff "$(rss play_warm)" "$(rss floor_start)")"
  printf '| windowed start to the first presented frame | %.3f / %.3f s | bare SDL: %.3f s | %s× / %s× | ≤ 1.3× |\n' \
    "$(wall start_cold)" "$(wall start_warm)" "$(wall floor_start)" \
    "$(ratio "$(wall start_cold)" "$(wall floor_start)")" "$(ratio "$(wall start_warm)" "$(wall floor_start)")"
fi
printf '| art on disk: installed + cache folder | %s MiB + %s MiB (%s files) | | | ≤ 15 MiB + nothing |\n' \
  "${ART_MIB:-?}" "${CACHE_MIB:-0}" "$CACHE_FILES"
printf '| atlas pages (RGBA) for the sprites they hold | %s MiB for %s MiB | | %s× | no rounding up |\n' \
  "$PAGES_MIB" "$SPRITES_MIB" "$(ratio "$PAGES_MIB" "$SPRITES_MIB")"
printf '| offscreen software frame, 540x960 (bench_render, median) | %s ms | 60 Hz budget 16.7 ms | | ≤ 4 ms |\n' "${FRAME_MS:-?}"
printf '| allocations per frame, 100-cat run (bench_stacking) | %s | | | 0 |\n' "${ALLOCS:-?}"
