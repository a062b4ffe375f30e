#!/usr/bin/env bash
# apt-get, waiting up to ten minutes for another package manager (automatic
# updates, another install) to let go of the package system's locks instead
# of failing at once. apt waits for dpkg's locks itself when told to; for the
# package lists' lock, which "update" takes, it does not, so a run that could
# not get that lock is tried again.
set -uo pipefail

wait_seconds=600
deadline=$((SECONDS + wait_seconds))
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
waiting=0

while true; do
    apt-get -o DPkg::Lock::Timeout="$wait_seconds" "$@" 2> "$errors"
    status=$?
    if ((status == 0)) || ! grep -q '^E: Could not get lock' "$errors" || ((SECONDS >= deadline)); then
        cat "$errors" >&2
        exit "$status"
    fi
    if ((! waiting)); then
        waiting=1
        { grep '^E: Could not get lock' "$errors"; echo "apt-get: waiting for the lock"; } >&2
    fi
    sleep 5
done
