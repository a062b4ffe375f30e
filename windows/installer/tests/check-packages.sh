#!/usr/bin/env bash
# Checks the installer and the zip without running them: the installer's
# version resource, and that the zip holds the VST 3 bundle with both
# modules, each VST 2.4 module, the licence and the text of where each goes,
# every one a copy of what the build made.
#     check-packages.sh WINDRES SETUP ZIP PRODUCT COMPANY VERSION MODULE_X86_64 MODULE_I686 LICENSE INSTALL_TEXT
set -euo pipefail
windres=$1 setup=$2 zip=$3 product=$4 company=$5 version=$6 module_x86_64=$7 module_i686=$8 license=$9 install_text=${10}
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

resource=$("$windres" -i "$setup" -O rc | tr -s ' ')
for line in "FILEVERSION ${version//./, }, 0" "PRODUCTVERSION ${version//./, }, 0" \
            "VALUE \"CompanyName\", \"$company\"" "VALUE \"FileDescription\", \"$product $version Setup\"" \
            "VALUE \"FileVersion\", \"$version\"" "VALUE \"ProductName\", \"$product\"" \
            "VALUE \"ProductVersion\", \"$version\""; do
    grep -qF -- "$line" <<< "$resource" || fail "the installer's version resource lacks: $line"
done

root="$(basename "$zip" .zip)"
declare -A copies=(
    ["$root/$product.vst3/Contents/x86_64-win/$product.vst3"]=$module_x86_64
    ["$root/$product.vst3/Contents/x86-win/$product.vst3"]=$module_i686
    ["$root/VST 2.4 64-bit/$product.dll"]=$module_x86_64
    ["$root/VST 2.4 32-bit/$product.dll"]=$module_i686
    ["$root/LICENSE.txt"]=$license
    ["$root/INSTALL.txt"]=$install_text
)
expected=$( {
    printf '%s\n' "${!copies[@]}"
    printf '%s/\n' "$root" "$root/$product.vst3" "$root/$product.vst3/Contents" "$root/$product.vst3/Contents/x86_64-win" \
        "$root/$product.vst3/Contents/x86-win" "$root/$product.vst3/Contents/Resources" "$root/VST 2.4 64-bit" "$root/VST 2.4 32-bit"
} | sort)
entries=$(unzip -Z1 "$zip" | sort)
[[ $entries == "$expected" ]] || fail "the zip's entries differ: $(diff <(echo "$expected") <(echo "$entries"))"
for entry in "${!copies[@]}"; do
    unzip -p "$zip" "$entry" | cmp -s - "${copies[$entry]}" || fail "$entry in the zip is not a copy of ${copies[$entry]}"
done

[[ $failures == 0 ]] && echo "installer and zip checks passed"
exit $((failures > 0))
