#!/usr/bin/env bash
# Loads an installed module in one of the raw hosts built for Windows, which
# takes the module's path from STREVIK_MODULE, and runs the host's tests that
# FILTER selects. FORMAT names the module: vst3-64 and vst3-32 in their
# bundles, vst2-64 in the VST 2.4 folder the registration remembers. The
# 32-bit host is a 32-bit program: on a machine that runs none, its run is
# skipped (exit code 77) with the reason.
#     load-installed-module.sh PREFIX PRODUCT COMPANY VERSION SETUP MODULE_X86_64 MODULE_I686 LICENSE HOST FORMAT FILTER
set -euo pipefail
source "$(dirname "$0")/support.sh" "${@:1:8}"
host=$9 format=${10} filter=${11}

case $format in
    vst3-64) module="$vst3_bundle_64\\Contents\\x86_64-win\\$product.vst3" ;;
    vst3-32) module="$vst3_bundle_32\\Contents\\x86-win\\$product.vst3" ;;
    vst2-64) module="$(value_of "$(registration)" Vst2x64Folder)\\$product.dll" ;;
    *) echo "unknown format $format"; exit 2 ;;
esac

if [[ $format == *-32 ]] && ! reason=$(/usr/lib/wine/wine --version 2>&1); then
    echo "SKIPPED: this machine runs no 32-bit programs, so 32-bit Wine cannot load the 32-bit module ($reason)"
    exit 77
fi

# Wine's session (its desktop process among them) starts with the first
# program and keeps that program's display: the registry query above had
# none, and the hosts' editor windows need the virtual display.
/usr/lib/wine/wineserver -w
STREVIK_MODULE=$module "$(dirname "$0")/../../../tests/support/on-virtual-display.sh" "$wine64" "$host" --gtest_filter="$filter" --gtest_brief=1 \
    || fail "the host's tests failed with $module"
finish "$module loads and runs"
