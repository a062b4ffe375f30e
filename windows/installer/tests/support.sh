# Sourced by the installer tests: the Wine prefix they share, in which Windows
# programs run under 64-bit Wine, and the checks of what an install left there.
#     source support.sh PREFIX PRODUCT COMPANY VERSION SETUP MODULE_X86_64 MODULE_I686 LICENSE
prefix=$1 product=$2 company=$3 version=$4 setup=$5 module_x86_64=$6 module_i686=$7 license=$8
export WINEPREFIX=$prefix WINEDEBUG=-all
# A crash ends the program at once rather than waiting in Wine's debugger.
export WINEDLLOVERRIDES="winedbg.exe=d"
wine64=/usr/lib/wine/wine64
uninstall_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$company $product"
# Beside the prefix: what it held before the first install, files of
# installs by hand among them, and those files.
files_before=$prefix.files-before
keys_before=$prefix.keys-before
older_files=$prefix.older-files
# A skin file of the user's own, and where the silent install put it.
skin_text="the user's own faceplate"
skin_record=$prefix.skin

# Where an install puts the VST 3 bundles, the VST 2.4 modules and its own files when told nothing.
vst3_bundle_64="C:\\Program Files\\Common Files\\VST3\\$product.vst3"
vst3_bundle_32="C:\\Program Files (x86)\\Common Files\\VST3\\$product.vst3"
default_vst2_64="C:\\Program Files\\VSTPlugins"
default_vst2_32="C:\\Program Files (x86)\\VSTPlugins"
default_own_folder="C:\\Program Files\\$company\\$product"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
finish() {
    ((failures == 0)) && echo "passed: $1"
    exit $((failures > 0))
}

# Runs a Windows program and waits for every process it started in the prefix.
run_windows() {
    local status=0
    "$wine64" "$@" || status=$?
    /usr/lib/wine/wineserver -w
    return $status
}

# A Windows path on drive C: as a path under drive_c (Wine keeps the names' case).
relative_to_drive_c() { local path=${1#C:\\}; echo "${path//\\//}"; }
on_drive_c() { echo "$prefix/drive_c/$(relative_to_drive_c "$1")"; }

# Every file and folder of drive C:, but the temporary folders: the
# uninstaller runs from a copy of itself there, which Windows removes at the
# next start.
files_of_drive_c() {
    (cd "$prefix/drive_c" && find . -mindepth 1 -not -path './users/*/Temp*' -not -path './windows/temp*' -printf '%P\n' | sort)
}

# The keys of the prefix's registry; Wine writes its files when its server ends.
registry_keys() {
    /usr/lib/wine/wineserver -w
    grep -h '^\[' "$prefix/system.reg" "$prefix/user.reg" | sed 's/\] [0-9]*$/]/' | sort -u
}

# The uninstaller's registration as system.reg names its key.
registration_key_line() { local key=${uninstall_key#HKLM\\}; echo "[${key//\\/\\\\}]"; }

# The values of the registration, one "name<TAB>data" a line.
registration() {
    "$wine64" reg query "$uninstall_key" 2> /dev/null | tr -d '\r' \
        | sed -n 's/^    \([^ ].*\)    REG_[A-Z_]*    \(.*\)$/\1\t\2/p; s/^    \([^ ].*\)    REG_[A-Z_]*$/\1\t/p'
}
value_of() { awk -F '\t' -v name="$2" '$1 == name { print $2 }' <<< "$1"; }

# The files an install puts in place, each "Windows path<TAB>the file it is a
# copy of" (none for the uninstaller, which the installer writes); a VST 2.4
# folder "-" for a VST 2.4 module not installed.
#     installed_files VST2_FOLDER_64 VST2_FOLDER_32 OWN_FOLDER
installed_files() {
    printf '%s\t%s\n' \
        "$vst3_bundle_64\\Contents\\x86_64-win\\$product.vst3" "$module_x86_64" \
        "$vst3_bundle_32\\Contents\\x86-win\\$product.vst3" "$module_i686" \
        "$3\\LICENSE.txt" "$license" \
        "$3\\Uninstall.exe" ""
    [[ $1 == - ]] || printf '%s\t%s\n' "$1\\$product.dll" "$module_x86_64"
    [[ $2 == - ]] || printf '%s\t%s\n' "$2\\$product.dll" "$module_i686"
}

# Every file in place, each the copy it should be, no other copy of a module
# anywhere on drive C:, and nothing else new there since before the first install.
check_installed_files() {
    local path source file
    while IFS=$'\t' read -r path source; do
        file=$(on_drive_c "$path")
        if [[ ! -f $file ]]; then
            fail "$path is not there"
        elif [[ -n $source ]] && ! cmp -s "$file" "$source"; then
            fail "$path is not a copy of $source"
        fi
    done < <(installed_files "$@")

    local modules
    modules=$(cd "$prefix/drive_c" && find . -type f \( -iname "$product.dll" -o -iname "$product.vst3" \) -printf '%P\n' | sort)
    [[ $modules == "$(installed_files "$@" | cut -f 1 | grep -iE '\.(dll|vst3)$' | while read -r path; do
                         relative_to_drive_c "$path"; done | sort)" ]] \
        || fail "modules on drive C: other than the installed ones: $modules"

    local expected actual
    expected=$( {
        installed_files "$@" | cut -f 1
        echo "$vst3_bundle_64\\Contents\\Resources"
        echo "$vst3_bundle_32\\Contents\\Resources"
    } | while read -r path; do
        path=$(relative_to_drive_c "$path")
        while [[ $path == */* ]]; do echo "$path"; path=${path%/*}; done
        echo "$path"
    done | sort -u | comm -23 - "$files_before")
    actual=$(files_of_drive_c | comm -23 - "$files_before")
    [[ $actual == "$expected" ]] || fail "drive C: holds other files than the installed ones:
$(diff <(echo "$expected") <(echo "$actual"))"
}

# The registration in Apps & features: name, version, maker, size, the
# uninstaller to run, and no other registry key than its own added.
#     check_registration VST2_FOLDER_64 VST2_FOLDER_32 OWN_FOLDER
check_registration() {
    local values own=$3
    values=$(registration)
    local -A expected=(
        [DisplayName]=$product [DisplayVersion]=$version [Publisher]=$company
        [InstallLocation]=$own [DisplayIcon]="$own\\Uninstall.exe,0"
        [UninstallString]="\"$own\\Uninstall.exe\"" [QuietUninstallString]="\"$own\\Uninstall.exe\" /S"
    )
    local name
    for name in "${!expected[@]}"; do
        [[ $(value_of "$values" "$name") == "${expected[$name]}" ]] \
            || fail "registration: $name is '$(value_of "$values" "$name")', not '${expected[$name]}'"
    done

    local bytes=0 path
    while read -r path; do
        bytes=$((bytes + $(stat -c %s "$(on_drive_c "$path")")))
    done < <(installed_files "$@" | cut -f 1)
    local size=$(($(value_of "$values" EstimatedSize))) kib=$((bytes / 1024))
    ((size >= kib && size <= kib + 6)) || fail "registration: EstimatedSize is $size KiB, the files take $kib KiB"

    local added
    added=$(registry_keys | comm -13 "$keys_before" -)
    [[ $added == "$(registration_key_line)" ]] || fail "registry keys added: $added"
}
