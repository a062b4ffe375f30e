#!/usr/bin/env bash
# Installs what is needed, builds everything and runs the whole test suite;
# then builds it again, but the benchmarks, with clang's address and
# undefined-behaviour sanitizers and runs it there too, with the fuzzers
# (ctest label "fuzz"); then builds the concurrency tests with clang's thread
# sanitizer and runs them there (ctest label "concurrency"); then builds the
# processor and its tests as 32-bit Linux code and runs them under qemu-i386
# (ctest label "i686"); last, cross-builds the Windows module for i686 and
# x86_64 and runs its checks (ctest label "windows"; on a machine that runs no
# 32-bit programs, the 32-bit Wine runs are reported as skipped, with the reason).
set -euo pipefail
cd "$(dirname "$0")/.."

# Cache hits for any checkout folder, so a fresh clone builds from the cache too.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

tools/install-dependencies.sh
windows/install-dependencies.sh
linux-i686/install-dependencies.sh
tools/build.sh

(cd build && ctest --output-on-failure --parallel "$(nproc)")

launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSTREVIK_SANITIZERS=address,undefined "${launcher[@]}" > /dev/null
cmake --build build-asan --parallel "$(nproc)"
(cd build-asan && ctest --output-on-failure --parallel "$(nproc)")

CC=clang CXX=clang++ cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSTREVIK_SANITIZERS=thread "${launcher[@]}" > /dev/null
cmake --build build-tsan --parallel "$(nproc)" --target strevik_concurrency_tests strevik_vst2_robustness_tests
(cd build-tsan && ctest --output-on-failure --parallel "$(nproc)" --label-regex concurrency)

# The processor as 32-bit code, with the float flags of the 32-bit Windows module.
linux-i686/build.sh --test

# The Windows module, cross-built, checked and (x86_64) run under Wine.
windows/build.sh --test
