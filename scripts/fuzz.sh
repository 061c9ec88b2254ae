#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for a bounded
# time (ZEVO_FUZZ_SECONDS a target, 30 by default), starting from its committed seed
# corpus. Fails when any target finds a crash, a hang or a leak, and prints the input
# that did it as hex. New inputs go to build-fuzz/runs/<target>/, never to fuzz/corpus/.
# One target only: scripts/fuzz.sh <target>.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${ZEVO_FUZZ_SECONDS:-30}"
build=build-fuzz

scripts/packages.sh # clang and its libFuzzer runtime
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEVO_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$(scripts/jobs.sh)"

if [ $# -gt 0 ]; then
    targets=("$@")
else
    mapfile -t targets < "$build/fuzz/targets.txt"
fi

failed=()
for name in "${targets[@]}"; do
    [ -n "$name" ] || continue
    run="$build/runs/$name"
    rm -rf "$run/artifacts"
    mkdir -p "$run/corpus" "$run/artifacts"
    echo "== fuzz $name for ${seconds}s"
    if ! ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$run/artifacts/" -print_final_stats=1 \
        "$run/corpus" "fuzz/corpus/$name" > "$run/log.txt" 2>&1; then
        tail -n 40 "$run/log.txt"
        for input in "$run"/artifacts/*; do
            [ -f "$input" ] || continue
            echo "-- $name: $(basename "$input") ($(stat -c %s "$input") bytes), as hex:"
            od -An -tx1 -v "$input" | tr -s ' \n' ' ' | fold -w 96
            echo
        done
        failed+=("$name")
    else
        grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb)" "$run/log.txt" || true
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz: crashes in ${failed[*]}" >&2
    exit 1
fi
echo "fuzz: ${#targets[@]} target(s) ran ${seconds}s each without a crash"
