#!/usr/bin/env bash
# Checks a built Strevik.dll without running it: its exact export list, that
# main is VSTPluginMain, that it imports only Windows system DLLs, and its
# version resource.
# Usage: check-module.sh OBJDUMP WINDRES Strevik.dll VERSION
set -euo pipefail
objdump=$1 windres=$2 module=$3 version=$4
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

headers=$("$objdump" -p "$module")

name_table=$(sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' <<< "$headers" | grep -E '^\s*\[ *[0-9]+\]')
exports=$(awk '{print $3}' <<< "$name_table" | sort | tr '\n' ' ')
[[ $exports == "ExitDll GetPluginFactory InitDll VSTPluginMain main " ]] || fail "exports are: $exports"

address_of() {
    local ordinal
    ordinal=$(awk -v n="$1" '$3 == n {print $2}' <<< "$name_table")
    sed -n '/^Export Address Table/,/^$/p' <<< "$headers" | awk -v o="$ordinal" '$2 == o {print $5}'
}
[[ -n $(address_of main) && $(address_of main) == $(address_of VSTPluginMain) ]] || fail "main is not VSTPluginMain"

system_dlls=" advapi32 comdlg32 dxgi gdi32 imm32 kernel32 msvcrt ole32 oleaut32 shell32 shlwapi user32 version wininet winmm ws2_32 wsock32 "
for dll in $(awk '/DLL Name:/ {print tolower($3)}' <<< "$headers"); do
    [[ $system_dlls == *" ${dll%.dll} "* ]] || fail "imports $dll, which is not a Windows system DLL"
done

resource=$("$windres" -i "$module" -O rc | tr -s ' ')
for line in "FILEVERSION ${version//./, }, 0" 'BLOCK "040904E4"' 'VALUE "CompanyName", "Wexmoor"' \
            'VALUE "FileDescription", "Strevik"' "VALUE \"FileVersion\", \"$version\"" 'VALUE "ProductName", "Strevik"' \
            "VALUE \"ProductVersion\", \"$version\"" 'VALUE "Translation", 0x409, 65001'; do
    grep -qF -- "$line" <<< "$resource" || fail "version resource lacks: $line"
done
# windres leaves out a product version of 0.0.0.0.
! grep -q 'PRODUCTVERSION' <<< "$resource" || fail "product version is not 0.0.0.0"

[[ $failures == 0 ]] && echo "module checks passed: $module"
exit $((failures > 0))
