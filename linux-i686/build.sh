#!/usr/bin/env bash
# Cross-builds the processor and its engine, processor, saved-state and knob
# sweep tests as 32-bit x86 Linux code into build-linux-i686/.
# With --test, also runs them under qemu-i386 (ctest -L i686).
set -euo pipefail
cd "$(dirname "$0")/.."

# Cache hits for any checkout folder, so a fresh clone builds from the cache too.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

run_tests=0
if [[ ${1:-} == --test ]]; then run_tests=1; fi

launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

cmake -S linux-i686 -B build-linux-i686 -G Ninja "${launcher[@]}" > /dev/null
cmake --build build-linux-i686 --parallel "$(nproc)"
if ((run_tests)); then
    (cd build-linux-i686 && ctest -L i686 --output-on-failure --parallel "$(nproc)")
fi
