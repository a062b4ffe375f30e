#!/usr/bin/env bash
# A silent uninstall, run as Apps & features' quiet command says, leaves the
# prefix as it was before the first install, less the files installed by hand
# that the install replaced: none of the installed files, folders or registry
# keys, and the user's skin untouched.
#     silent-uninstall.sh PREFIX PRODUCT COMPANY VERSION SETUP MODULE_X86_64 MODULE_I686 LICENSE
set -euo pipefail
source "$(dirname "$0")/support.sh" "$@"

command=$(value_of "$(registration)" QuietUninstallString)
[[ $command =~ ^\"([^\"]+)\"\ (.*)$ ]] || { fail "no quiet uninstall command: '$command'"; finish "silent uninstall"; }
run_windows "${BASH_REMATCH[1]}" ${BASH_REMATCH[2]} || fail "the uninstaller ended with status $?"

left=$(diff <(grep -vxFf "$older_files" "$files_before") <(files_of_drive_c)) || fail "drive C: differs from before the install:
$left"
[[ $(cat "$(cat "$skin_record")") == "$skin_text" ]] || fail "the user's skin was changed"
[[ -z $(registration) ]] || fail "the registration is still there"
added=$(registry_keys | comm -13 "$keys_before" -)
[[ -z $added ]] || fail "registry keys left: $added"
finish "silent uninstall"
