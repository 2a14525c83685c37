#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over the engine, the game, the application, the benchmarks
# and the tests, and fails on any finding.
#   tools/run-clang-tidy.sh            every source (CI's clang-tidy stage)
#   tools/run-clang-tidy.sh FILE…      the given sources, and a source that includes each given header
#   tools/run-clang-tidy.sh --changed  what differs from the main branch, committed or not (a CTest
#                                      check, so that `make test` shows a finding before it lands)
#
# The unity build's compile commands name batches, not files, so a second build folder, build/tidy, is
# configured with the sources file by file (-DMEW_UNITY=OFF) and never compiled: clang-tidy needs only
# its compile commands and the one generated header. Each source of src/ and bench/ is read alone, which
# also shows an #include that a file forgot and its unity batch supplied. The tests are read in their
# batches (-DMEW_UNITY_TESTS=ON): every test file is still checked, at a sixth of the time, since the
# test framework's headers are parsed once per batch instead of once per file.
set -euo pipefail
given=()
changed=false
if [ "${1:-}" = "--changed" ]; then
    changed=true
    shift
fi
for f in "$@"; do given+=("$(realpath "$f")"); done
cd "$(dirname "$0")/.."
if $changed; then
    # Nothing differs in a fresh clone of main (CI checks everything in its own stage), nor outside git.
    base=$(git merge-base HEAD main 2>/dev/null) || {
        echo "clang-tidy: no main branch to compare with"
        exit 0
    }
    mapfile -t touched < <({
        git diff --name-only "$base" -- src tests bench
        git ls-files --others --exclude-standard -- src tests bench
    } | grep -E '\.(cpp|h)$' | sort -u)
    for f in "${touched[@]}"; do [ -f "$f" ] && given+=("$(realpath "$f")"); done
    if [ ${#given[@]} -eq 0 ]; then
        echo "clang-tidy: no source differs from main"
        exit 0
    fi
fi
build=build/tidy
jobs="${TIDY_JOBS:-$(nproc)}"

mkdir -p build
cmake --preset default -B "$build" -DMEW_UNITY=OFF -DMEW_UNITY_TESTS=ON -DMEWSTACK_BENCH=ON \
    >"$build.configure.log" 2>&1 || {
    cat "$build.configure.log"
    exit 1
}
# The generated headers, each by its own command (building them through ninja would compile the engine
# first).
for header in $(ninja -C "$build" -t targets all | sed -n 's#^\(generated/[^:]*\.h\): .*#\1#p'); do
    (eval "$(ninja -C "$build" -t commands "$header" | tail -n 1)")
done

# The translation units to read, the test batches first: they take longest, so the run ends with short
# files filling the cores. A given source picks its own unit (or the batch that includes it); a given
# header picks the first unit that includes it by name, where its findings show.
pick_units='
import json, os, re, sys
units = sorted({e["file"] for e in json.load(open(sys.argv[1]))}, key=lambda f: (not f.endswith(".cxx"), f))
wanted = sys.argv[2:]
def includes(path):
    return re.findall(r"#include +\"([^\"]+)\"", open(path, errors="replace").read())
def sources(unit):  # a unity batch stands for the sources it includes
    return set(includes(unit)) if unit.endswith(".cxx") else {unit}
picked = set()
for w in wanted:
    if w.endswith(".h"):
        name = os.path.basename(w)
        for u in units:
            if any(os.path.basename(i) == name for s in sources(u) if os.path.exists(s) for i in includes(s)):
                picked.add(u)
                break
    else:
        picked.update(u for u in units if w in sources(u))
print("\n".join(u for u in units if not wanted or u in picked))
'
mapfile -t files < <(python3 -c "$pick_units" "$build/compile_commands.json" "${given[@]}")
if [ ${#files[@]} -eq 0 ] || [ -z "${files[0]}" ]; then
    if $changed; then
        echo "clang-tidy: no translation unit holds what changed"
        exit 0
    fi
    echo "clang-tidy: no compile command holds ${given[*]}" >&2
    exit 1
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
# GCC's own warning switches are unknown to clang; a batch includes .cpp files by design. clang-tidy
# prints findings on stdout and its counts ("N warnings generated") on stderr.
tidy_one='case "$1" in *.cxx) set -- "$1" --checks=-bugprone-suspicious-include ;; esac
exec clang-tidy -p "'"$build"'" --quiet --warnings-as-errors="*" --extra-arg=-Wno-unknown-warning-option "$@"'
status=0
printf '%s\n' "${files[@]}" | xargs -P "$jobs" -n 1 bash -c "$tidy_one" tidy 2>"$log" || status=$?
if [ $status -ne 0 ]; then
    grep -v 'generated\.$\|^Suppressed [0-9]* warnings\|^Use -header-filter\|^Error while processing' "$log" >&2 ||
        true
    echo "clang-tidy: findings above (${#files[@]} translation units); fix them or, for a deliberate case," \
        "add a NOLINT(check) saying why" >&2
    exit 1
fi
echo "clang-tidy: ${#files[@]} translation units clean"
