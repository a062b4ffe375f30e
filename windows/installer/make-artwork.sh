#!/usr/bin/env bash
# Draws the installer's icon and the picture of its finish page from the
# compiled-in faceplate: the icon is the faceplate's logo badge, the picture
# (164 x 314, as the wizard's pages take it) the badge above the maker's and
# the product's names, on the faceplate's colour.
# Usage: make-artwork.sh CONVERT FACEPLATE_3X ICON PICTURE
set -euo pipefail
convert=$1 faceplate=$2 icon=$3 picture=$4
background='rgb(39,41,45)'

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

# Where the badge and the names are on the faceplate at three times its size.
"$convert" "$faceplate" -crop 69x69+66+81 +repage \
    \( +clone -alpha transparent -fill white -draw "roundrectangle 0,0,68,68,9,9" \) \
    -alpha set -compose DstIn -composite "$stage/badge.png"
"$convert" "$faceplate" -crop 250x112+100+1416 +repage -resize 140x "$stage/names.png"

"$convert" "$stage/badge.png" -background none \
    \( -clone 0 -resize 256x256 \) \( -clone 0 -resize 48x48 \) \( -clone 0 -resize 32x32 \) \( -clone 0 -resize 16x16 \) \
    -delete 0 "$icon"
"$convert" -size 164x314 "xc:$background" \
    \( "$stage/badge.png" -resize 84x84 \) -gravity north -geometry +0+64 -composite \
    "$stage/names.png" -gravity north -geometry +0+176 -composite \
    -type truecolor "BMP3:$picture"
