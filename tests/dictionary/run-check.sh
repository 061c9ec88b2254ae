#!/usr/bin/env bash
# ctest driver: installs the pinned dictionary into the build tree, then checks.
# Exit 77 (skipped) where node or the npm registry is not available.
set -u
printer=$1 source_dir=$2 work_dir=$3
command -v node >/dev/null && command -v npm >/dev/null || { echo "SKIP: node and npm are not installed"; exit 77; }
mkdir -p "$work_dir"
cp "$source_dir/package.json" "$source_dir/package-lock.json" "$source_dir/check-qualities.mjs" "$work_dir/"
if [ ! -d "$work_dir/node_modules/@tonaljs/chord-type" ]; then
    (cd "$work_dir" && npm ci --no-audit --no-fund --silent) || { echo "SKIP: the npm registry is not reachable"; exit 77; }
fi
node "$work_dir/check-qualities.mjs" "$("$printer")"
