#!/usr/bin/env bash
# Builds Quorva's Debian package from a Release build installed under /usr, checks it
# (tests/install/check_package.sh), and says where it is: build-package/quorva_<version>_<arch>.deb.
# Usage: scripts/package.sh   (BUILD_DIR and JOBS may be set; defaults build-package, nproc)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/packages.sh run

build="${BUILD_DIR:-build-package}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DQUORVA_TESTS=OFF \
    -DQUORVA_BENCH=OFF -DQUORVA_SANITIZE=OFF >/dev/null
cmake --build "$build" --parallel "${JOBS:-$(nproc)}"
rm -f "$build"/quorva_*.deb
(cd "$build" && cpack -G DEB)
debs=("$build"/quorva_*.deb)
tests/install/check_package.sh --deb "${debs[0]}"
echo "Install it with: sudo apt install ./${debs[0]}"
