#!/usr/bin/env bash
# Cross-builds the Windows module Strevik.dll for each architecture given
# (default: i686 and x86_64) into build-windows/<architecture>/Strevik.dll;
# with both, also the installer and the zip that carry them, into
# build-windows/x86_64/installer/. With --test, also runs the Windows checks
# (ctest -L windows) of each.
set -euo pipefail
cd "$(dirname "$0")/.."

# Cache hits for any checkout folder, so a fresh clone builds from the cache too.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

run_tests=0
if [[ ${1:-} == --test ]]; then run_tests=1; shift; fi
architectures=("$@")
[[ ${#architectures[@]} -gt 0 ]] || architectures=(i686 x86_64)
# i686 first: the x86_64 build makes the installer and the zip with both modules.
mapfile -t architectures < <(printf '%s\n' "${architectures[@]}" | sort -u)
i686_build=""
[[ " ${architectures[*]} " == *" i686 "* ]] && i686_build=$PWD/build-windows/i686

launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

for architecture in "${architectures[@]}"; do
    build="build-windows/$architecture"
    cmake -S windows -B "$build" -G Ninja -DSTREVIK_WINDOWS="$architecture" -DSTREVIK_WINDOWS_I686_BUILD="$i686_build" \
        "${launcher[@]}" > /dev/null
    cmake --build "$build" --parallel "$(nproc)"
    if ((run_tests)); then
        (cd "$build" && ctest -L windows --output-on-failure --parallel "$(nproc)")
    fi
done
