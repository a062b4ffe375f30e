#!/usr/bin/env bash
# The main job: install what is needed, build everything, then render a short
# generated clip through the built VST 3 at two settings, print the report and
# draw the editor at the second setting.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-dependencies.sh
tools/build.sh

echo
echo "Built plug-ins:"
echo "  VST 3:   build/Strevik_artefacts/Release/VST3/Strevik.vst3"
echo "  VST 2.4: build/Strevik_artefacts/Release/VST/Strevik.so"
echo "  LV2:     build/Strevik_artefacts/Release/LV2/Strevik.lv2"

demo=build/demo
render=build/tools/render/strevik-render
mkdir -p "$demo"
build/tools/render/strevik-demo-clip "$demo/clip.wav"

echo
echo "Rendering $demo/clip.wav (4 s, 110 Hz tone with hits, peak -1 dBFS):"
echo "- default settings"
"$render" "$demo/clip.wav" -o "$demo/clip-default.wav" --force
echo "- Pre Gain 6 dB, Ceiling -6 dB"
"$render" "$demo/clip.wav" -o "$demo/clip-hot.wav" --force --set "Pre Gain=6" --set "Ceiling=-6"

echo
echo "Drawing the editor at that setting, clipping, into $demo/editor.png"
build/tools/preview/strevik-preview --set "Pre Gain=6" --set "Ceiling=-6" --clip 0.3 "$demo/editor.png"
