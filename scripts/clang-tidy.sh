#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over every source of src/, using the compile commands
# of a configured build folder. Exits non-zero on any finding.
# Usage: scripts/clang-tidy.sh [BUILD_DIR]   (default build-test)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-test}"
runner=$(command -v run-clang-tidy || command -v run-clang-tidy-14 || true)
if ! command -v clang-tidy >/dev/null 2>&1 || [ -z "$runner" ]; then
    echo "clang-tidy is not installed; skipped."
    exit 0
fi
if [ ! -f "$build/compile_commands.json" ]; then
    echo "No $build/compile_commands.json: configure the build first." >&2
    exit 2
fi
# Only the program's own sources are checked (moc and resource files are generated).
mapfile -t sources < <(git ls-files 'src/*.cpp' | sed "s|^|$PWD/|")
log=$(mktemp)
trap 'rm -f "$log"' EXIT
set +e
"$runner" -quiet -p "$build" -j "$(nproc)" "${sources[@]}" >"$log" 2>&1
status=$?
set -e
grep -v -E '^(clang-tidy-?[0-9]* |[0-9]+ warnings? (and [0-9]+ errors? )?generated|Suppressed [0-9]+ warnings|Use -header-filter|Running clang-tidy|Error while processing)' "$log" || true
if [ "$status" -ne 0 ]; then
    echo "clang-tidy found problems (see above)." >&2
fi
exit "$status"
