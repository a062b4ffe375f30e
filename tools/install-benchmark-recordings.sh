#!/usr/bin/env bash
# Installs, from Debian's packages, the real recordings the oversampling
# benchmark (tests/bench/strevik_oversampling_benchmark) assembles its drum
# loop and song excerpt from: hydrogen-data (recorded drum kits, about 7 MB)
# and fretsonfire-songs-sectoid (songs with their stems, about 29 MB). Only
# that benchmark, run by hand for the README's tables, reads them; without
# them it leaves those columns out. Run as root.
set -euo pipefail
cd "$(dirname "$0")/.."

export DEBIAN_FRONTEND=noninteractive
tools/apt-get.sh install -y -qq --no-install-recommends hydrogen-data fretsonfire-songs-sectoid > /dev/null
