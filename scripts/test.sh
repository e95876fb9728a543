#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds, and runs every test: the warnings-as-errors
# build first, then the sanitizer build, then the tests that run on several threads under the thread
# sanitizer, then the fuzz targets for a short bounded time.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
scripts/install-deps.sh

jobs="$(nproc)"
# The sources follow .clang-format.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run --Werror
fi

cmake --preset ci
cmake --build --preset ci -j "$jobs"
ctest --preset ci -j "$jobs"

cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
# The sanitize preset leaves out the window's run on a virtual display (label display): the display
# libraries are not built for the sanitizers.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset sanitize -j "$jobs"

# The preset runs the tests labelled "threads" only.
cmake --preset tsan
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j "$jobs"

if [ -x scripts/run-fuzzers.sh ]; then
    cmake --preset fuzz
    cmake --build --preset fuzz -j "$jobs" --target fuzzers
    scripts/run-fuzzers.sh build/fuzz
fi
echo "All tests passed."
