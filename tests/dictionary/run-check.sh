#!/usr/bin/env bash
# ctest driver: runs one check script over what the printer prints, against the pinned
# dictionary that scripts/packages.sh installed into this folder's node_modules (the
# test itself never reaches the network). Exit 77 (skipped), saying why, where node
# or the installed dictionary is missing.
set -u
printer=$1 source_dir=$2 work_dir=$3 script=$4
skip() { echo "SKIP: $*"; exit 77; }
command -v node >/dev/null || skip "node is not installed (scripts/packages.sh installs it)"
cmp -s "$source_dir/package-lock.json" "$source_dir/node_modules/.installed-lock.json" \
    || skip "the chord dictionary is not installed as package-lock.json pins it (scripts/npm-packages.sh, run by scripts/packages.sh, installs it)"
mkdir -p "$work_dir"
out="$work_dir/${script%.mjs}.json"
"$printer" > "$out" || exit 1
node "$source_dir/$script" "$out"
