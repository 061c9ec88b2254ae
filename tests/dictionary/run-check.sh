#!/usr/bin/env bash
# ctest driver: installs the pinned dictionary into the build tree, then runs one check
# script over what the printer prints. Exit 77 (skipped) where node or the npm registry
# is not available; a registry that cannot be reached is told within seconds (npm
# itself retries for a minute).
set -u
printer=$1 source_dir=$2 work_dir=$3 script=$4
command -v node >/dev/null && command -v npm >/dev/null || { echo "SKIP: node and npm are not installed"; exit 77; }
mkdir -p "$work_dir"
export npm_config_update_notifier=false npm_config_fund=false npm_config_audit=false
# Concurrent checks share one install: the first one in installs, under a lock.
(
    flock 9
    cp "$source_dir/package.json" "$source_dir/package-lock.json" "$source_dir/$script" "$work_dir/"
    if ! cmp -s "$source_dir/package-lock.json" "$work_dir/installed-lock.json"; then
        if ! reply=$(cd "$work_dir" && timeout 8 npm ping --fetch-retries=0 --fetch-timeout=5000 2>&1); then
            echo "SKIP: the npm registry is not reachable: $(printf '%s\n' "$reply" | grep -m1 -iE 'err|timed out|certificate' || echo 'no answer')"
            [ -e /etc/ssl/certs/ca-certificates.crt ] || echo "(no CA certificates: scripts/packages.sh installs ca-certificates)"
            exit 77
        fi
        (cd "$work_dir" && timeout 240 npm ci --no-audit --no-fund --silent --fetch-retries=1 --fetch-timeout=30000) \
            || { echo "SKIP: npm could not install the dictionary from the registry"; exit 77; }
        cp "$source_dir/package-lock.json" "$work_dir/installed-lock.json"
    fi
) 9>"$work_dir/.install-lock" || exit 77
out="$work_dir/${script%.mjs}.json"
"$printer" > "$out" || exit 1
node "$work_dir/$script" "$out"
