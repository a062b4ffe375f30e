#!/usr/bin/env bash
# Installs, from Debian's packages, what the Windows cross-build and its tests
# need: MinGW-w64 (POSIX threads), zlib for MinGW, Wine for 64-bit and (as
# i386 multiarch) 32-bit programs with the 32-bit GL that 32-bit Wine's DXGI
# runs on (wine32 only recommends it), the source packages of libpng and
# libjpeg, which Debian ships for MinGW only as source, and NSIS, ImageMagick
# (the installer's icon and picture), zip and unzip for the installer and the
# zip of the Windows files. Run as root.
set -euo pipefail
cd "$(dirname "$0")/.."

export DEBIAN_FRONTEND=noninteractive

# apt-get source needs deb-src entries; Debian's images come with deb entries only.
windows/add-deb-src.sh

dpkg --add-architecture i386
tools/apt-get.sh update -qq
tools/apt-get.sh install -y -qq --no-install-recommends \
    g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix \
    binutils-mingw-w64-i686 binutils-mingw-w64-x86-64 libz-mingw-w64-dev \
    wine64 wine32:i386 libgl1:i386 libgl1-mesa-dri:i386 dpkg-dev \
    nsis imagemagick zip unzip \
    > /dev/null
