#!/usr/bin/env bash
# Checks that every C++ source of ours is formatted as .clang-format says.
set -euo pipefail
cd "$(dirname "$0")/.."
files=$(git ls-files '*.h' '*.hpp' '*.cpp' '*.cc' | grep -E '^(src|platform|tests|bench)/' || true)
[[ -z "$files" ]] && exit 0
echo "$files" | xargs clang-format --dry-run --Werror
