#!/usr/bin/env bash
# Counts the instructions per sample of the clipping engine and of the variants
# it is measured against (the literal formula, the bare arithmetic), with
# callgrind: a steadier figure than wall-clock time on a busy machine.
#     tools/count-instructions.sh [frames [blocks]]
# Needs valgrind and the workload program, which the default build leaves out.
set -euo pipefail
cd "$(dirname "$0")/.."

frames=${1:-512}
blocks=${2:-200}
workload=build/tests/bench/strevik_engine_workload
[ -x "$workload" ] || { echo "Build first: cmake --build build --target strevik_engine_workload (no $workload)" >&2; exit 1; }

out=$(mktemp)
trap 'rm -f "$out"' EXIT

printf '%-9s %-8s %6s  %s\n' setting variant frames instructions/sample
for setting in default clipping; do
    for variant in literal engine floor; do
        valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect='*runWorkload*' \
            "$workload" "$variant" "$setting" "$frames" "$blocks" 2> /dev/null
        instructions=$(sed -n 's/^totals: *\([0-9]*\).*/\1/p' "$out")
        printf '%-9s %-8s %6s  %s\n' "$setting" "$variant" "$frames" \
            "$(awk -v n="$instructions" -v s=$((frames * blocks * 2)) 'BEGIN { printf "%.2f", n / s }')"
    done
done
