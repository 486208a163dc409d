#!/usr/bin/env bash
# Installs what Quorva needs, builds it into build/ and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/packages.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVA_TESTS=OFF >/dev/null
cmake --build build --parallel "$(nproc)"
exec build/app/quorva "$@"
