#!/usr/bin/env bash
# Renders the pictures of the README and the user guide into docs/screenshots/: the main window
# on a virtual X display; the report pages, the report window, an exported sheet and the Gantt
# chart offscreen.
# Usage: scripts/screenshots.sh   (BUILD_DIR and JOBS may be set; defaults build-screenshots, nproc)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/packages.sh test

build="${BUILD_DIR:-build-screenshots}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVA_TESTS=ON -DQUORVA_BENCH=OFF \
    >/dev/null
cmake --build "$build" --target quorva_screenshot quorva_report_pictures quorva_export_picture quorva_gantt_picture \
    --parallel "${JOBS:-$(nproc)}"

mkdir -p docs/screenshots
xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24" \
    env QT_QPA_PLATFORM=xcb LANG=en_GB.UTF-8 LC_ALL=en_GB.UTF-8 \
    "$build/bin/quorva_screenshot" docs/screenshots/main_window.png
echo "Wrote docs/screenshots/main_window.png"

env LANG=en_GB.UTF-8 LC_ALL=en_GB.UTF-8 "$build/bin/quorva_report_pictures" docs/screenshots
echo "Wrote the report pictures into docs/screenshots"
env LANG=en_GB.UTF-8 LC_ALL=en_GB.UTF-8 QT_QPA_PLATFORM=offscreen \
    "$build/bin/quorva_export_picture" docs/screenshots/export_sheet.png
echo "Wrote docs/screenshots/export_sheet.png"
env LANG=en_GB.UTF-8 LC_ALL=en_GB.UTF-8 QT_QPA_PLATFORM=offscreen \
    "$build/bin/quorva_gantt_picture" docs/screenshots/gantt_chart.png weeks
echo "Wrote docs/screenshots/gantt_chart.png"
