#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build (cmake --preset fuzz) over its seed corpus for a bounded time
# and fails when one crashes, hangs or leaks. FUZZ_SECONDS sets the time per target (default 30).
# Usage: scripts/run-fuzzers.sh BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:?usage: run-fuzzers.sh BUILD_DIR}" && pwd)"
seconds="${FUZZ_SECONDS:-30}"

found=0
failed=()
for source in "$root"/fuzz/*/; do
    topic="$(basename "$source")"
    [ -f "$source/CMakeLists.txt" ] && [ -d "$build/fuzz/$topic" ] || continue
    while IFS= read -r -d '' target; do
        name="$(basename "$target")"
        found=$((found + 1))
        # New inputs go to a scratch corpus; the seed corpus in the tree stays as it is.
        work="$(mktemp -d)"
        seeds=()
        [ -d "$source/corpus" ] && seeds+=("$source/corpus")
        echo "== $name (${seconds} s)"
        if "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
            -artifact_prefix="$work/" "$work" "${seeds[@]}" >"$work/log" 2>&1; then
            grep -E "^(#[0-9]+.*DONE|stat::number_of_executed_units)" "$work/log" || true
            rm -rf "$work"
        else
            tail -n 60 "$work/log"
            echo "!! $name failed; its log and the failing input are in $work"
            failed+=("$name")
        fi
    done < <(find "$build/fuzz/$topic" -maxdepth 1 -type f -perm -u+x -print0 | sort -z)
done

if [ "$found" -eq 0 ]; then
    echo "no fuzz targets in $build/fuzz (configure with the fuzz preset first)" >&2
    exit 1
fi
if [ "${#failed[@]}" -gt 0 ]; then
    echo "fuzz targets failed: ${failed[*]}" >&2
    exit 1
fi
echo "$found fuzz targets ran without a failure."
