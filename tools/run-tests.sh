#!/usr/bin/env bash
# Installs what is needed, builds everything and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-dependencies.sh
windows/install-dependencies.sh
tools/build.sh

cd build
ctest --output-on-failure --parallel "$(nproc)"

# The Windows module, cross-built, checked and (x86_64) run under Wine.
cd ..
windows/build.sh --test x86_64
