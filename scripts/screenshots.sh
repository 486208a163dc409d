#!/usr/bin/env bash
# Renders the main window on a virtual X display into docs/screenshots/main_window.png.
# Usage: scripts/screenshots.sh   (BUILD_DIR and JOBS may be set; defaults build-screenshots, nproc)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/packages.sh test

build="${BUILD_DIR:-build-screenshots}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVA_TESTS=ON -DQUORVA_BENCH=OFF \
    >/dev/null
cmake --build "$build" --target quorva_screenshot --parallel "${JOBS:-$(nproc)}"

mkdir -p docs/screenshots
xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24" \
    env QT_QPA_PLATFORM=xcb LANG=en_GB.UTF-8 LC_ALL=en_GB.UTF-8 \
    "$build/bin/quorva_screenshot" docs/screenshots/main_window.png
echo "Wrote docs/screenshots/main_window.png"
