#!/usr/bin/env bash
# `cmake --install` into a fresh prefix: every file where hosts, the shell and
# man look for it, the installed strevik-render renders through the VST 3
# installed with it, not through the build's, and lv2apply finds the LV2
# bundle in the prefix's lib/lv2.
#     install-prefix.sh BUILD_DIR DEMO_CLIP_PROGRAM LV2_URI
set -euo pipefail

build=$1 demo_clip=$2 lv2_uri=$3
prefix=$(mktemp -d) work=$(mktemp -d)
trap 'rm -rf "$prefix" "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" > /dev/null

for file in lib/vst3/Strevik.vst3/Contents/x86_64-linux/Strevik.so lib/vst/Strevik.so \
            lib/lv2/Strevik.lv2/libStrevik.so lib/lv2/Strevik.lv2/manifest.ttl lib/lv2/Strevik.lv2/dsp.ttl \
            lib/lv2/Strevik.lv2/ui.ttl \
            bin/strevik-render bin/strevik-preview \
            share/man/man1/strevik-render.1.gz share/man/man1/strevik-preview.1.gz \
            share/doc/strevik/README.md share/doc/strevik/LICENSE; do
    [ -f "$prefix/$file" ] || fail "no $file under the prefix"
done

# Run from PATH, in a folder of their own, as users run them.
cd "$work"
export PATH=$prefix/bin:$PATH
"$demo_clip" clip.wav
strevik-render clip.wav -o clipped.wav || fail "the installed strevik-render"
LV2_PATH=$prefix/lib/lv2 lv2apply -i clip.wav -o lv2-clipped.wav -c ceiling -6 "$lv2_uri" \
    || fail "lv2apply through the installed LV2 bundle"

mv "$prefix/lib/vst3" "$prefix/lib/vst3.moved"
strevik-render clip.wav -o again.wav > output.txt 2>&1 && fail "rendered without its installed VST 3"
grep -q "no plug-in at $prefix/lib/vst3/Strevik.vst3" output.txt || fail "$(cat output.txt)"

echo "Installed under $prefix; strevik-render found its VST 3 there"
