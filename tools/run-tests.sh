#!/usr/bin/env bash
# Installs what is needed, builds everything and runs the whole test suite,
# then builds the concurrency tests with clang's thread sanitizer and runs
# them there (ctest label "concurrency").
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-dependencies.sh
tools/build.sh

(cd build && ctest --output-on-failure --parallel "$(nproc)")

launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

CC=clang CXX=clang++ cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSTREVIK_SANITIZERS=thread "${launcher[@]}" > /dev/null
cmake --build build-tsan --parallel "$(nproc)" --target strevik_concurrency_tests strevik_vst2_robustness_tests
(cd build-tsan && ctest --output-on-failure --parallel "$(nproc)" --label-regex concurrency)
