#!/usr/bin/env bash
# Runs every fuzz target of a fuzz tree (tools/setup.sh --fuzz) at the same time for a bounded
# time, each over its committed seed corpus and the inputs that once broke it; what a target
# finds new is kept in <tree>/fuzz-work/<target>/corpus for the next run.
#   fuzz.sh <tree> [seconds]
# An input that breaks a target is left in <tree>/fuzz-work/<target>/findings/: mend the fault
# and commit the input to fuzz/regressions/<target>/, where every tree's tests replay it.
set -euo pipefail
cd "$(dirname "$0")/.."
tree="$1"
seconds="${2:-20}"

# target:seed corpus folder
targets=(form_text:form form_start:form bitmap:bitmap jpeg:jpeg key_file:key_file
         key_names:key_names numbers:numbers)

pids=()
for entry in "${targets[@]}"; do
    name="${entry%%:*}"
    work="$tree/fuzz-work/$name"
    mkdir -p "$work/corpus" "$work/findings"
    folders=("$work/corpus" "fuzz/corpus/${entry#*:}")
    [[ -d "fuzz/regressions/$name" ]] && folders+=("fuzz/regressions/$name")
    "$tree/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$work/findings/" "${folders[@]}" \
        >"$work/log" 2>&1 &
    pids+=($!)
done

broken=0
for i in "${!targets[@]}"; do
    name="${targets[$i]%%:*}"
    log="$tree/fuzz-work/$name/log"
    if wait "${pids[$i]}"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "fuzz $name: ${runs:-?} runs in ${seconds} s, nothing broke"
    else
        echo "fuzz $name: an input broke it (kept in $tree/fuzz-work/$name/findings/):"
        tail -n 60 "$log"
        broken=1
    fi
done
exit "$broken"
