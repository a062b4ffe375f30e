#!/usr/bin/env bash
# Checks that compiled objects hold no x87 arithmetic: no add, subtract,
# multiply or divide on the x87 stack, whose 80-bit intermediates would round
# the formula differently. x87 loads and stores stay allowed, since the 32-bit
# calling convention returns floats in st(0).
# Usage: check-no-x87.sh OBJDUMP "OBJECT;OBJECT;..."
set -euo pipefail
objdump=$1
IFS=';' read -ra objects <<< "$2"
[[ ${#objects[@]} -gt 0 ]] || { echo "FAIL: no objects to check"; exit 1; }

failures=0
for object in "${objects[@]}"; do
    found=$("$objdump" -d --no-show-raw-insn -C "$object" \
        | awk '/^[0-9a-f]+ <.*>:$/ { function_name = $0 }
               /\tfi?(add|sub|subr|mul|div|divr)p?[sl]?( |$)/ { print function_name " " $0 }')
    if [[ -n $found ]]; then
        echo "FAIL: x87 arithmetic in $object:"
        head -20 <<< "$found"
        failures=$((failures + 1))
    fi
done

[[ $failures == 0 ]] && echo "no x87 arithmetic in ${#objects[@]} objects"
exit $((failures > 0))
