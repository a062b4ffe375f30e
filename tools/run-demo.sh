#!/usr/bin/env bash
# The main job: install what is needed, build both plug-in formats and run them.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-dependencies.sh
tools/build.sh

echo
echo "Built plug-ins:"
echo "  VST 3:   build/Strevik_artefacts/Release/VST3/Strevik.vst3"
echo "  VST 2.4: build/Strevik_artefacts/Release/VST/Strevik.so"
