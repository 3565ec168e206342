#!/usr/bin/env bash
# Runs each fuzzing harness (tests/fuzz/NAME_fuzz.cpp, built in BUILD/tests/fuzz) for SECONDS, from
# its seed corpus tests/fuzz/corpus/NAME. What a run adds to the corpus and what it finds stay in
# BUILD/fuzz-runs/NAME. Fails when a harness finds anything or cannot run.
#
#     run-fuzzers.sh BUILD SECONDS
set -uo pipefail
build=$(cd "$1" && pwd)
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)

# The harnesses that write files do it in memory where they can.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    TMPDIR=$(mktemp -d -p /dev/shm parcelon-fuzz-XXXXXX) && trap 'rm -rf "$TMPDIR"' EXIT && export TMPDIR
fi

failed=0
found=0
for source in "$here"/*_fuzz.cpp; do
    [ -e "$source" ] || continue
    found=1
    harness=$build/tests/fuzz/$(basename "$source" .cpp)
    name=$(basename "$source" _fuzz.cpp)
    seeds=$here/corpus/$name
    run=$build/fuzz-runs/$name
    if [ ! -x "$harness" ]; then
        echo "$name: FAILED, $harness was not built"
        failed=1
        continue
    fi
    if [ ! -d "$seeds" ]; then
        echo "$name: FAILED, no seed corpus in tests/fuzz/corpus/$name"
        failed=1
        continue
    fi
    mkdir -p "$run/corpus" "$run/findings"
    dictionary=()
    [ -f "$here/$name.dict" ] && dictionary=("-dict=$here/$name.dict")
    ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=0} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1} \
        "$harness" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$run/findings/" "${dictionary[@]}" "$run/corpus" "$seeds" >"$run/log" 2>&1
    code=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$run/log")
    coverage=$(grep -o 'cov: [0-9]*' "$run/log" | tail -n 1)
    if [ "$code" -eq 0 ]; then
        echo "$name: ${runs:-?} runs in $seconds s, ${coverage:-cov: ?}, nothing found"
    else
        echo "$name: FOUND (exit $code) after ${runs:-?} runs; the input is in $run/findings/:"
        grep -m 1 -A 12 -E '^==[0-9]+== ?ERROR|runtime error|broken promise' "$run/log" | sed 's/^/    /'
        for input in "$run"/findings/*; do
            [ -f "$input" ] && [ "$(stat -c %s "$input")" -le 512 ] && echo "    $(basename "$input"): $(od -An -v -tx1 "$input" | tr -d ' \n')"
        done
        failed=1
    fi
done
if [ "$found" -eq 0 ]; then
    echo "no harness in $here"
    exit 1
fi
exit "$failed"
