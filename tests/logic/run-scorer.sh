#!/usr/bin/env bash
# ctest driver: dumps random contexts and scores them again with the independent scorer.
# Exit 77 (skipped) where node is not installed.
set -eu
dump=$1 scorer=$2 contexts=$3
command -v node >/dev/null || { echo "SKIP: node is not installed"; exit 77; }
"$dump" "${ZEVO_SCORER_CONTEXTS:-4000}" > "$contexts"
node "$scorer" "$contexts"
