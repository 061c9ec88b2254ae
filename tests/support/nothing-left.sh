#!/usr/bin/env bash
# ctest driver: runs one test command with TMPDIR at a fresh folder of its own and
# fails when the command fails or leaves anything in that folder.
set -u
tmp=$(mktemp -d "${TMPDIR:-/tmp}/zevo-leftovers-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
TMPDIR="$tmp" "$@" > "$tmp.log" 2>&1
status=$?
if [ $status -ne 0 ]; then
    tail -n 40 "$tmp.log"
    rm -f "$tmp.log"
    echo "the command failed ($status): $*"
    exit 1
fi
rm -f "$tmp.log"
if [ -n "$(ls -A "$tmp")" ]; then
    echo "left in the temp folder by: $*"
    (cd "$tmp" && find . -mindepth 1 | sort | head -n 40)
    exit 1
fi
