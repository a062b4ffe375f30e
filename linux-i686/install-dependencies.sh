#!/usr/bin/env bash
# Installs, from Debian's packages, what the 32-bit Linux build of the
# processor and its tests need: the i686 cross compilers, qemu-i386, and the
# i386 multiarch libraries that JUCE links. Run as root.
set -euo pipefail
cd "$(dirname "$0")/.."

export DEBIAN_FRONTEND=noninteractive
dpkg --add-architecture i386
tools/apt-get.sh update -qq
tools/apt-get.sh install -y -qq --no-install-recommends \
    g++-i686-linux-gnu qemu-user \
    libfreetype-dev:i386 libpng-dev:i386 libjpeg-dev:i386 \
    > /dev/null
