#!/usr/bin/env bash
# Installs the Debian packages Quorva needs when any is missing.
# Usage: scripts/packages.sh [run|test]
set -euo pipefail

run_packages=(build-essential cmake pkg-config qt6-base-dev qt6-svg-dev libqt6sql6-sqlite
    libsqlite3-dev libsodium-dev libzip-dev libgl-dev fonts-dejavu-core fonts-liberation2)
# The tests read exported workbooks with openpyxl and report PDFs with pdftotext, and check the
# menu entry and the metainfo with desktop-file-validate and appstreamcli; the benchmarks compare
# with the sqlite3 shell and libxlsxwriter.
test_packages=(libbenchmark-dev xvfb xauth python3-openpyxl poppler-utils sqlite3 libxlsxwriter-dev
    clang-format git desktop-file-utils appstream)

wanted=("${run_packages[@]}")
if [ "${1:-run}" = test ]; then
    wanted+=("${test_packages[@]}")
fi

missing=()
for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
