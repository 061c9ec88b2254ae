#!/usr/bin/env bash
# Prints why each test of the last ctest run in a build tree (build by default) was
# skipped: ctest's console shows only "Skipped", its log holds what the test said.
# A driver that skips says so on a line of its own ("SKIP: why", exit 77); a gtest
# case skipped inside a binary that passed is told by its place and its message.
log="${1:-build}/Testing/Temporary/LastTest.log"
[ -f "$log" ] || exit 0
awk '
    /^[0-9]+\/[0-9]+ Testing: / { name = $3; at = ""; next }
    at != "" { print "Skipped " name ": " at ": " $0; at = ""; next }
    /^SKIP(PED)?: / { sub(/^SKIP(PED)?: /, ""); print "Skipped " name ": " $0; next }
    /^[^ ]+:[0-9]+: Skipped$/ { at = $1; sub(/^.*\//, "", at); sub(/:$/, "", at) }
' "$log"
