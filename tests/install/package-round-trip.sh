#!/usr/bin/env bash
# The Debian package's round trip on this machine: build it with CPack,
# install it with dpkg, load the installed plug-ins from /usr/lib/vst3,
# /usr/lib/vst and /usr/lib/lv2 in the raw hosts, run the installed programs
# from PATH and the LV2 bundle in lv2apply, remove and purge it, and check
# that nothing it brought is left behind.
#     package-round-trip.sh BUILD_DIR VERSION VST2_HOST_TESTS VST3_HOST_TESTS LV2_HOST_TESTS DEMO_CLIP_PROGRAM LV2_URI
# Needs root; anyone else gets a skip (exit code 77).
set -euo pipefail

build=$1 version=$2 vst2_host_tests=$3 vst3_host_tests=$4 lv2_host_tests=$5 demo_clip=$6 lv2_uri=$7
skipped=77

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIPPED: installing a package with dpkg needs root (CI runs as root); run ctest -L package as root"
    exit $skipped
fi

# dpkg's database is the machine's: one round trip at a time, from any checkout.
exec 9> /tmp/strevik-package-round-trip.lock
flock --wait 900 9

if dpkg-query --show --showformat='${db:Status-Status}' strevik 2> /dev/null | grep -qv not-installed; then
    echo "SKIPPED: a strevik package is installed on this machine already; the round trip would replace it"
    exit $skipped
fi

scratch=$(mktemp -d)
trap 'dpkg --purge strevik > /dev/null 2>&1 || true; rm -rf "$scratch"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

echo "Building the package"
cpack --config "$build/CPackConfig.cmake" -B "$scratch/package" > "$scratch/cpack.log" 2>&1 \
    || { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$scratch/package/strevik_${version}_amd64.deb
[ -f "$deb" ] || fail "no $deb; CPack made: $(ls "$scratch/package")"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = strevik ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "architecture $(field Architecture)"
[ "$(field Section)" = sound ] || fail "section $(field Section)"
for library in libc6 libstdc++6 libfreetype6 libpng16-16 libx11-6; do
    field Depends | grep -q "$library" || fail "Depends lacks $library: $(field Depends)"
done

# The package's paths that this machine does not have yet must go with it.
mapfile -t brought < <(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|; s|/$||' | grep -v '^/$' \
                       | while read -r path; do [ -e "$path" ] || echo "$path"; done)

echo "Installing it"
dpkg --install "$deb" > "$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log"; fail "dpkg --install"; }

echo "Loading the installed plug-ins in the raw hosts"
STREVIK_MODULE=/usr/lib/vst3/Strevik.vst3/Contents/x86_64-linux/Strevik.so "$vst3_host_tests" --gtest_brief=1 \
    || fail "the raw VST 3 host with the installed module"
STREVIK_MODULE=/usr/lib/vst/Strevik.so "$vst2_host_tests" --gtest_brief=1 \
    || fail "the raw VST 2.4 host with the installed module"
STREVIK_MODULE=/usr/lib/lv2/Strevik.lv2/libStrevik.so "$lv2_host_tests" --gtest_brief=1 \
    || fail "the raw LV2 host with the installed bundle"

echo "Running the installed programs from PATH"
cd "$scratch"
export PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=$scratch
[ "$(command -v strevik-render)" = /usr/bin/strevik-render ] || fail "strevik-render is not /usr/bin/strevik-render"
strevik-render --help | grep -q '^Usage: strevik-render' || fail "strevik-render --help"
"$demo_clip" clip.wav
strevik-render clip.wav -o clipped.wav --set "Ceiling=-6" || fail "strevik-render through /usr/lib/vst3"
lv2apply -i clip.wav -o lv2-clipped.wav -c pre_gain 6 -c ceiling -6 "$lv2_uri" || fail "lv2apply through /usr/lib/lv2"
strevik-preview editor.png || fail "strevik-preview"
[ "$(od -An -tx1 -j16 -N8 editor.png | tr -d ' \n')" = 000000960000020d ] || fail "editor.png is not 150 x 525"
for page in strevik-render strevik-preview; do
    gzip --test "/usr/share/man/man1/$page.1.gz" || fail "no manual page for $page"
done

echo "Removing and purging it"
dpkg --remove strevik > "$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log"; fail "dpkg --remove"; }
dpkg --purge strevik > "$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log"; fail "dpkg --purge"; }
dpkg-query --show strevik > /dev/null 2>&1 && fail "dpkg still knows strevik"

for path in "${brought[@]}"; do
    [ -e "$path" ] && fail "left behind: $path"
done

echo "The package installed ${#brought[@]} new paths and took all of them away again"
