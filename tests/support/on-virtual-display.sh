#!/usr/bin/env bash
# Runs a program on a virtual X display of its own, and gives back its exit
# status. Display numbers are tried from 99 up, each by starting Xvfb on it,
# which fails where another server holds the number: so programs started at
# the same moment never share a display or find none (xvfb-run -a can), and
# display :0, where programs look when DISPLAY is unset, stays free.
#   on-virtual-display.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
folder=$(mktemp -d)
server=
trap '[[ -n $server ]] && { kill "$server" 2> /dev/null; wait "$server" 2> /dev/null; }; rm -rf "$folder"' EXIT

for ((number = 99; number < 1099; ++number)); do
    [[ -e /tmp/.X$number-lock ]] && continue
    : > "$folder/display"
    Xvfb ":$number" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$folder/display" 2> "$folder/errors" &
    server=$!

    # Ready once it has written its number; gone if the number was taken.
    while [[ ! -s $folder/display ]] && kill -0 "$server" 2> /dev/null; do
        sleep 0.01
    done

    [[ -s $folder/display ]] && break
    wait "$server" 2> /dev/null || true
    server=
done

if [[ -z $server ]]; then
    cat "$folder/errors" >&2
    echo "on-virtual-display.sh: no display could be started" >&2
    exit 1
fi

status=0
DISPLAY=":$number" "$@" || status=$?
exit "$status"
