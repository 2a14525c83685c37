#!/usr/bin/env bash
# Fails when a C++ file of src, tests or bench differs from what the repository's .clang-format makes
# of it. To fix: clang-format -i <the files listed>.
set -uo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root" || exit 2
tool="${CLANG_FORMAT:-clang-format}"
if ! command -v "$tool" >/dev/null; then
    echo "format: $tool is not installed (tools/install-deps.sh installs it)" >&2
    exit 1
fi
mapfile -t files < <(find src tests bench -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
# One clang-format run over every file (a run per file costs more in start-ups than in formatting); it
# names each file that differs in lines "<file>:<line>:<col>: error: ...".
mapfile -t bad < <("$tool" --style=file --dry-run -Werror "${files[@]}" 2>&1 >/dev/null |
    sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
if [ ${#bad[@]} -gt 0 ]; then
    echo "format: ${#bad[@]} file(s) are not formatted; run: clang-format -i ${bad[*]}"
    exit 1
fi
echo "format: ${#files[@]} files ok"
