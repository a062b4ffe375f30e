#!/usr/bin/env bash
# windows/add-deb-src.sh on a machine's sources in both formats, in a scratch
# apt configuration: each enabled deb entry gets a deb-src twin with the same
# URIs, suites, components and options; a machine with deb-src entries of its
# own is left as it is.
#     deb-src-entries.sh ADD_DEB_SRC_SCRIPT
set -euo pipefail

add_deb_src=$1
etc=$(mktemp -d)
trap 'rm -rf "$etc"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

mkdir -p "$etc/apt.conf.d" "$etc/sources.list.d"
echo "Dir::Etc \"$etc\";" > "$etc/apt.conf"
export APT_CONFIG=$etc/apt.conf

cat > "$etc/sources.list" <<'EOF'
# a mirror behind a proxy
deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://proxy.example:3142/debian bookworm main contrib
  deb http://proxy.example:3142/debian-security bookworm-security main
#deb http://old.example/debian bookworm main
EOF
cat > "$etc/sources.list.d/debian.sources" <<'EOF'
Types: deb
# a comment
URIs: http://mirror.example/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://disabled.example/debian
Suites: bookworm
Components: main
Enabled: no
EOF
cat > "$etc/sources.list.d/vendor.sources" <<'EOF'
types: deb
URIs: https://vendor.example/apt
Suites: stable
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 -----END PGP PUBLIC KEY BLOCK-----
EOF

"$add_deb_src"
diff -u - "$etc/sources.list.d/strevik-deb-src.list" <<'EOF' || fail "one-line entries"
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://proxy.example:3142/debian bookworm main contrib
deb-src http://proxy.example:3142/debian-security bookworm-security main
EOF
diff -u - "$etc/sources.list.d/strevik-deb-src.sources" <<'EOF' || fail "deb822 stanzas"
Types: deb-src
URIs: http://mirror.example/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: https://vendor.example/apt
Suites: stable
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 -----END PGP PUBLIC KEY BLOCK-----

EOF

# Run again, it writes the same; once the machine has deb-src entries of its own, none of ours.
"$add_deb_src"
[[ $(cat "$etc/sources.list.d"/strevik-deb-src.* | grep -c '^deb-src\|^Types: deb-src') == 4 ]] || fail "a second run"
printf 'Types: deb deb-src\nURIs: http://own.example/debian\nSuites: bookworm\nComponents: main\n' > "$etc/sources.list.d/own.sources"
"$add_deb_src"
! ls "$etc/sources.list.d"/strevik-deb-src.* 2> /dev/null || fail "entries added beside the machine's own deb-src"
echo "deb-src entries as expected"
