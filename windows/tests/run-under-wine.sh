#!/usr/bin/env bash
# Runs a Windows test program, 64-bit or 32-bit, under Wine, in the given Wine
# prefix (made on first use), on a virtual X display for the editor's windows.
# Overrides of Wine's DLLs already in WINEDLLOVERRIDES are kept.
#   run-under-wine.sh PREFIX PROGRAM [ARGUMENTS...]
set -euo pipefail
wine=/usr/lib/wine/wine64
export WINEPREFIX="$1" WINEDEBUG=-all
shift
# A crash ends the program at once rather than waiting in Wine's debugger.
export WINEDLLOVERRIDES="winedbg.exe=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"

(
    flock 9
    if [[ ! -f $WINEPREFIX/.ready ]]; then
        "$wine" wineboot --init > /dev/null 2>&1
        # The first program then starts Wine's desktop on its own display:
        # programs joining the desktop of wineboot, which has no display,
        # cannot make a DXGI factory.
        /usr/lib/wine/wineserver -w
        touch "$WINEPREFIX/.ready"
    fi
) 9> "$WINEPREFIX.lock"

exec "$(dirname "$0")/../../tests/support/on-virtual-display.sh" "$wine" "$@"
