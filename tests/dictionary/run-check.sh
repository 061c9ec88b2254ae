#!/usr/bin/env bash
# ctest driver: installs the pinned dictionary into the build tree, then runs one check
# script over what the printer prints. Exit 77 (skipped) where node or the npm registry
# is not available.
set -u
printer=$1 source_dir=$2 work_dir=$3 script=$4
command -v node >/dev/null && command -v npm >/dev/null || { echo "SKIP: node and npm are not installed"; exit 77; }
mkdir -p "$work_dir"
# Concurrent checks share one install: the first one in installs, under a lock.
(
    flock 9
    cp "$source_dir/package.json" "$source_dir/package-lock.json" "$source_dir/$script" "$work_dir/"
    if ! cmp -s "$source_dir/package-lock.json" "$work_dir/installed-lock.json"; then
        (cd "$work_dir" && npm ci --no-audit --no-fund --silent) || exit 77
        cp "$source_dir/package-lock.json" "$work_dir/installed-lock.json"
    fi
) 9>"$work_dir/.install-lock" || { echo "SKIP: the npm registry is not reachable"; exit 77; }
out="$work_dir/${script%.mjs}.json"
"$printer" > "$out" || exit 1
node "$work_dir/$script" "$out"
