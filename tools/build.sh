#!/usr/bin/env bash
# Configures and builds the plug-ins, the tools and the tests into build/ (the
# programs only run by hand are built by their own targets).
set -euo pipefail
cd "$(dirname "$0")/.."

# Cache hits for any checkout folder, so a fresh clone builds from the cache too.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" > /dev/null
cmake --build build --parallel "$(nproc)"
