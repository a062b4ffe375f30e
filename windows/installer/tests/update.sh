#!/usr/bin/env bash
# Installing again over the silent install: an update told other VST 2.4
# folders and another folder of its own moves the files there, leaving
# nothing behind in the old ones; the next update, told nothing, keeps the
# folders the last one chose and replaces files that are not the current
# ones (an older version's) in place; a component left out of the next one
# goes.
#     update.sh PREFIX PRODUCT COMPANY VERSION SETUP MODULE_X86_64 MODULE_I686 LICENSE VST2_FOLDER_64 VST2_FOLDER_32 OWN_FOLDER
set -euo pipefail
source "$(dirname "$0")/support.sh" "${@:1:8}"
folders=("${@:9:3}")

run_windows "$setup" /S "/VST2DIR64=${folders[0]}" "/VST2DIR32=${folders[1]}" "/D=${folders[2]}" \
    || fail "the update to other folders ended with status $?"
check_installed_files "${folders[@]}"
check_registration "${folders[@]}"

older=("$vst3_bundle_64\\Contents\\x86_64-win\\$product.vst3" "$vst3_bundle_32\\Contents\\x86-win\\$product.vst3"
       "${folders[0]}\\$product.dll" "${folders[1]}\\$product.dll")
for path in "${older[@]}"; do
    echo "an older module" > "$(on_drive_c "$path")"
    touch -d '2020-01-01' "$(on_drive_c "$path")"
done

run_windows "$setup" /S || fail "the update in place ended with status $?"
check_installed_files "${folders[@]}"
check_registration "${folders[@]}"

# The components page offers the choice the last install kept, and a silent
# install takes it: as if VST 2.4 for 32-bit hosts had been left out there.
"$wine64" reg add "$uninstall_key" /v MementoSection_Vst2x86 /t REG_DWORD /d 0 /f > /dev/null
run_windows "$setup" /S || fail "the update without the 32-bit VST 2.4 module ended with status $?"
check_installed_files "${folders[0]}" - "${folders[2]}"
check_registration "${folders[0]}" - "${folders[2]}"
finish "updates"
