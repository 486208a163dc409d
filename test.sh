#!/usr/bin/env bash
# Installs what Quorva and its tests need, builds the tests with AddressSanitizer (leak detection
# on) and UndefinedBehaviorSanitizer, warnings as errors, into build-test/, and runs every test
# through CTest: the unit and window tests, the format check and, when clang-tidy is installed,
# its checks.
set -euo pipefail
cd "$(dirname "$0")"
scripts/packages.sh test
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DQUORVA_SANITIZE=ON -DQUORVA_TESTS=ON \
    -DQUORVA_BENCH=ON -DQUORVA_WERROR=ON >/dev/null
cmake --build build-test --parallel "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build-test
ctest --output-on-failure --timeout 300 --parallel "$(nproc)" "$@"
