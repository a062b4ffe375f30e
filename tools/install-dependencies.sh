#!/usr/bin/env bash
# Installs, from Debian's packages, everything the build, the tools and the
# tests need. Run as root.
set -euo pipefail
cd "$(dirname "$0")/.."

export DEBIAN_FRONTEND=noninteractive
tools/apt-get.sh update -qq
tools/apt-get.sh install -y -qq --no-install-recommends \
    build-essential cmake ninja-build pkg-config ccache patch clang libclang-rt-14-dev \
    juce-modules-source fst-dev \
    libfreetype-dev libfontconfig1-dev libx11-dev libxrandr-dev libxinerama-dev \
    libxcursor-dev libxext-dev libxtst-dev \
    libpng-dev libjpeg-dev zlib1g-dev libflac-dev libvorbis-dev libogg-dev \
    libgtest-dev libgmock-dev libbenchmark-dev \
    lv2-dev sordi liblilv-dev lilv-utils libsndfile1-dev \
    xvfb xauth valgrind help2man file \
    > /dev/null

# Only for repainting the compiled-in skin (tools/paint-skin.sh).
apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=600 optipng > /dev/null
