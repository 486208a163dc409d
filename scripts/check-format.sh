#!/usr/bin/env bash
# Checks that every C++ source of the repository is formatted with its .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null 2>&1; then
    echo "clang-format is not installed." >&2
    exit 2
fi
# Tracked and new (not ignored) sources that are present in the tree.
mapfile -t sources < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h' |
    sort -u | while read -r f; do [ -f "$f" ] && echo "$f"; done)
clang-format --dry-run --Werror "${sources[@]}"
echo "Formatting holds for ${#sources[@]} files."
