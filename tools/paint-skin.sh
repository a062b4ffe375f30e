#!/usr/bin/env bash
# Paints the compiled-in skin images at every pixel ratio into
# resources/images, then makes their PNG files as small as they go without
# changing a pixel (optipng). Commit the result. An optional argument names a
# PNG for a preview of the assembled panel.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --build build --target strevik-skin-painter
build/tools/skin-painter/strevik-skin-painter resources/images "$@"
optipng -quiet -o2 -strip all resources/images/*.png
