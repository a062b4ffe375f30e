#!/usr/bin/env bash
# Runs a Windows test program, 64-bit or 32-bit, under Wine, in a Wine prefix
# of its own beside the program, on a virtual X display for the editor's windows.
set -euo pipefail
wine=/usr/lib/wine/wine64
export WINEPREFIX="$(cd "$(dirname "$1")" && pwd)/wineprefix" WINEDEBUG=-all
# A crash ends the program at once rather than waiting in Wine's debugger.
export WINEDLLOVERRIDES="winedbg.exe=d"

(
    flock 9
    if [[ ! -f $WINEPREFIX/.ready ]]; then
        "$wine" wineboot --init > /dev/null 2>&1
        touch "$WINEPREFIX/.ready"
    fi
) 9> "$(dirname "$1")/wineprefix.lock"

exec xvfb-run --auto-servernum "$wine" "$@"
