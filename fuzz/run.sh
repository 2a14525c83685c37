#!/usr/bin/env bash
# Builds the fuzz targets (the `fuzz` preset: clang, libFuzzer, address and undefined-behaviour
# sanitizers) and runs each for SECONDS (default 10) from its seed corpus in fuzz/corpus/<target>.
#   bash fuzz/run.sh [SECONDS] [TARGET...]        e.g. bash fuzz/run.sh 600 server_request
# New inputs that libFuzzer finds go to build/fuzz/corpus/<target>, crashes to build/fuzz/findings/.
# Exits non-zero when a target finds a crash, a leak or a hang. FUZZ_SEED fixes libFuzzer's seed, so
# CI's short runs start the same way each time and a red run can be replayed.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-10}
shift || true
bash tools/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
TARGETS=("$@")
if [ ${#TARGETS[@]} -eq 0 ]; then
  for seeds in fuzz/corpus/*/; do TARGETS+=("$(basename "$seeds")"); done
fi
# The targets run side by side, FUZZ_JOBS at a time (default: one per core); each is single-threaded.
run_one() {
  local t=$1 work="build/fuzz/corpus/$1" findings="build/fuzz/findings/$1"
  mkdir -p "$work" "$findings"
  "build/fuzz/fuzz/fuzz_$t" -max_total_time="$SECONDS_EACH" ${FUZZ_SEED:+-seed="$FUZZ_SEED"} -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="$findings/" "$work" "fuzz/corpus/$t" > "build/fuzz/$t.log" 2>&1
  echo $? > "build/fuzz/$t.status"
}
jobs_max=${FUZZ_JOBS:-$(nproc)}
for t in "${TARGETS[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do wait -n || true; done
  echo "fuzz: $t for ${SECONDS_EACH}s"
  run_one "$t" &
done
wait
failed=()
for t in "${TARGETS[@]}"; do
  if [ "$(cat "build/fuzz/$t.status" 2>/dev/null)" != 0 ]; then
    tail -n 40 "build/fuzz/$t.log"
    failed+=("$t")
  else
    echo "fuzz: $t: $(grep -E "stat::number_of_executed_units|stat::new_units_added" "build/fuzz/$t.log" | tr '\n' ' ')"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]} (see build/fuzz/findings/)" >&2
  exit 1
fi
echo "fuzz: ${#TARGETS[@]} targets ran ${SECONDS_EACH}s each with no finding"
