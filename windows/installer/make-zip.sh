#!/usr/bin/env bash
# Makes the zip of the Windows files for users who install by hand: the VST 3
# bundle with both modules, the VST 2.4 module of each architecture, the
# licence and the text that says where each goes, in one folder NAME.
# Usage: make-zip.sh ZIP NAME PRODUCT MODULE_X86_64 MODULE_I686 LICENSE INSTALL_TEXT
set -euo pipefail
zip=$1 name=$2 product=$3 module_x86_64=$4 module_i686=$5 license=$6 install_text=$7

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
root=$stage/$name
bundle=$root/$product.vst3/Contents

mkdir -p "$bundle/x86_64-win" "$bundle/x86-win" "$bundle/Resources" "$root/VST 2.4 64-bit" "$root/VST 2.4 32-bit"
cp "$module_x86_64" "$bundle/x86_64-win/$product.vst3"
cp "$module_i686" "$bundle/x86-win/$product.vst3"
cp "$module_x86_64" "$root/VST 2.4 64-bit/$product.dll"
cp "$module_i686" "$root/VST 2.4 32-bit/$product.dll"
cp "$license" "$root/LICENSE.txt"
cp "$install_text" "$root/INSTALL.txt"

(cd "$stage" && zip -q -r -X "$stage/made.zip" "$name")
mv "$stage/made.zip" "$zip"
