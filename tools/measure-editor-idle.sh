#!/usr/bin/env bash
# What an open editor of the built VST 3 costs while nothing plays: CPU use of
# the whole host process, without and with the editor open, and the resident
# memory of a first and of a second editor. Runs on a virtual display.
#     tools/measure-editor-idle.sh [seconds per phase] [scale of the host's screen]
# Needs xvfb-run and the tool, which the default build leaves out.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-10}
tool=build/tools/editor-idle/strevik-editor-idle
[ -x "$tool" ] || { echo "Build first: cmake --build build --target strevik-editor-idle (no $tool)" >&2; exit 1; }

xvfb-run -a "$tool" --seconds "$seconds" --scale "${2:-1}"
