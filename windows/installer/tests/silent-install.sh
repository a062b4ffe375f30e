#!/usr/bin/env bash
# A silent install into a fresh Wine prefix puts every file where it belongs,
# writes nothing else but the uninstaller's registration, and registers the
# uninstaller in Apps & features. It goes over what installing by hand left
# before there was an installer: the VST 3 module as a single file in the
# bundle's place and an older VST 2.4 module.
#     silent-install.sh PREFIX PRODUCT COMPANY VERSION SETUP MODULE_X86_64 MODULE_I686 LICENSE
set -euo pipefail
source "$(dirname "$0")/support.sh" "$@"

rm -rf "$prefix" "$files_before" "$keys_before" "$skin_record" "$older_files"
mkdir -p "$(dirname "$prefix")"
run_windows wineboot --init > /dev/null 2>&1

# A file of the user's own in the skin folder (one the editor does not read, so
# that the hosts' editor tests see the built-in skin), which neither install
# nor uninstall may touch.
appdata=$("$wine64" cmd /c echo %APPDATA% | tr -d '\r')
skin_folder=$(on_drive_c "$appdata\\$company\\$product\\Skins")
mkdir -p "$skin_folder"
echo "$skin_text" > "$skin_folder/my-faceplate.png"
echo "$skin_folder/my-faceplate.png" > "$skin_record"

older=("$vst3_bundle_64" "$default_vst2_32\\$product.dll")
mkdir -p "$(dirname "$(on_drive_c "${older[0]}")")" "$(dirname "$(on_drive_c "${older[1]}")")"
for path in "${older[@]}"; do
    echo "a module installed by hand" > "$(on_drive_c "$path")"
    touch -d '2020-01-01' "$(on_drive_c "$path")"
    relative_to_drive_c "$path"
done > "$older_files"

files_of_drive_c > "$files_before"
registry_keys > "$keys_before"

run_windows "$setup" /S || fail "the installer ended with status $?"

check_installed_files "$default_vst2_64" "$default_vst2_32" "$default_own_folder"
check_registration "$default_vst2_64" "$default_vst2_32" "$default_own_folder"
finish "silent install"
