#!/usr/bin/env bash
# Installs what Quorva and its tests need, builds the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-test/, and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
scripts/packages.sh test
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DQUORVA_SANITIZE=ON -DQUORVA_TESTS=ON \
    -DQUORVA_BENCH=ON >/dev/null
cmake --build build-test --parallel "$(nproc)"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build-test
ctest --output-on-failure --timeout 300 "$@"
