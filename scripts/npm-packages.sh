#!/usr/bin/env bash
# Installs the npm packages the tests use (the chord dictionary the dictionary tests
# check against), as each test folder's package-lock.json pins them, into that folder's
# node_modules: the tests themselves then run offline. Where node, npm or the registry
# is missing it says so and goes on; the tests that need the packages skip, saying why.
set -uo pipefail
cd "$(dirname "$0")/.."

if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    echo "npm-packages.sh: node and npm are not installed; the chord dictionary tests will be skipped" >&2
    exit 0
fi
export npm_config_update_notifier=false npm_config_fund=false npm_config_audit=false

for lock in tests/*/package-lock.json; do
    [ -f "$lock" ] || continue
    dir=$(dirname "$lock")
    # Written after a whole install; npm ci empties node_modules first, so a stamp
    # that is there belongs to the packages that are there.
    stamp="$dir/node_modules/.installed-lock.json"
    cmp -s "$lock" "$stamp" && continue
    echo "npm-packages.sh: installing $dir's packages (npm ci)"
    if (cd "$dir" && timeout 300 npm ci --no-audit --no-fund --silent --fetch-retries=2 --fetch-timeout=30000); then
        cp "$lock" "$stamp"
    else
        echo "npm-packages.sh: npm could not install $dir's packages from the registry; its tests will be skipped" >&2
    fi
done
exit 0
