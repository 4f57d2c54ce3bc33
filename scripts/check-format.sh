#!/usr/bin/env bash
# Fails if a C++ source of the project differs from what clang-format (.clang-format) makes
# of it, and says how to fix that.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests bench -name '*.cpp' -o -name '*.h')
unformatted=()
for file in "${files[@]}"; do
    clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if ((${#unformatted[@]} > 0)); then
    echo "Not formatted with clang-format (.clang-format):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    echo "Fix with: make format   (or: clang-format -i ${unformatted[*]})" >&2
    exit 1
fi
