#!/usr/bin/env bash
# Builds the benchmarks in Release into build-bench/ and runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/packages.sh test
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DQUORVA_TESTS=OFF -DQUORVA_BENCH=ON >/dev/null
cmake --build build-bench --parallel "$(nproc)"
for b in build-bench/bin/bench_*; do
    echo "== $(basename "$b")"
    QT_QPA_PLATFORM=offscreen "$b" "$@"
done
