#!/usr/bin/env bash
# Adds a deb-src entry beside each of the machine's own deb entries, with the
# same URIs, suites, components and options, so that `apt-get source` fetches
# from the mirror or proxy the machine already uses. Reads and writes where
# apt-config says the sources are, in both formats: one-line entries go to
# strevik-deb-src.list, deb822 stanzas to strevik-deb-src.sources. A machine
# with deb-src entries of its own is left as it is. Run as root.
set -euo pipefail

main_list='' parts=''
eval "$(apt-config shell main_list Dir::Etc::sourcelist/f parts Dir::Etc::sourceparts/d)"
ours=$parts/strevik-deb-src

one_line_files=() deb822_files=()
[[ -f $main_list ]] && one_line_files+=("$main_list")
for file in "$parts"/*.list; do [[ -f $file && $file != "$ours.list" ]] && one_line_files+=("$file"); done
for file in "$parts"/*.sources; do [[ -f $file && $file != "$ours.sources" ]] && deb822_files+=("$file"); done

# The enabled stanzas of the deb822 files whose types include the given one,
# each as a deb-src stanza: the same fields but the types, without comments.
as_deb_src_stanzas() {
    awk -v type="$1" '
        BEGIN { RS = ""; FS = "\n" }
        {
            types = ""; enabled = "yes"; fields = ""
            for (i = 1; i <= NF; i++) {
                name = tolower ($i)
                if ($i ~ /^#/)
                    continue
                else if (name ~ /^types:/)
                    types = " " substr ($i, 7) " "
                else {
                    if (name ~ /^enabled:/) {
                        enabled = tolower (substr ($i, 9))
                        gsub (/[ \t]/, "", enabled)
                    }
                    fields = fields $i "\n"
                }
            }
            if (enabled != "no" && types ~ ("[ \t]" type "[ \t]"))
                printf "Types: deb-src\n%s\n", fields
        }' /dev/null "${deb822_files[@]}"
}

if cat /dev/null "${one_line_files[@]}" | grep -qE '^[[:space:]]*deb-src[[:space:]]' || [[ -n $(as_deb_src_stanzas deb-src) ]]; then
    rm -f "$ours.list" "$ours.sources"
    exit 0
fi

# "deb [options] URI suite [component...]" becomes "deb-src [options] URI suite [component...]".
cat /dev/null "${one_line_files[@]}" | sed -nE 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' > "$ours.list"
as_deb_src_stanzas deb > "$ours.sources"

for file in "$ours.list" "$ours.sources"; do
    [[ -s $file ]] || rm -f "$file"
done
