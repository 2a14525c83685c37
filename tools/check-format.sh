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
bad=()
for f in "${files[@]}"; do
    "$tool" --style=file --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if [ ${#bad[@]} -gt 0 ]; then
    echo "format: ${#bad[@]} file(s) are not formatted; run: clang-format -i ${bad[*]}"
    exit 1
fi
echo "format: ${#files[@]} files ok"
