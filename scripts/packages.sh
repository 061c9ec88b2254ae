#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (non-interactive), with
# sudo when not run as root; without root or sudo it says so and stops.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config patch juce-modules-source
    libgtest-dev libbenchmark-dev
    xvfb xauth fontconfig-config x11-utils imagemagick libxml2-utils locales
    ca-certificates
    clang libclang-rt-14-dev lld
    python3-mido midicsv libxtst-dev
)
# A DAW nobody here wrote, for the host tests; they skip where it is missing.
optional=(ardour)
# Node and npm run the chord-dictionary check (npm reaches its registry over
# HTTPS: ca-certificates, above; a minimal Debian has none). A machine may have its own Node
# (with its own npm, which Debian's npm package conflicts with): use that one.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    optional+=(nodejs npm)
fi

missing() {
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
    done
}
mapfile -t need < <(missing "${packages[@]}")
mapfile -t want < <(missing "${optional[@]}")

install_debian_packages() {
    [ ${#need[@]} -eq 0 ] && [ ${#want[@]} -eq 0 ] && return 0
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            if [ ${#need[@]} -gt 0 ]; then
                echo "packages.sh: installing Debian packages needs root: run this as root, or install sudo (apt-get install sudo, as root) and add yourself to the sudo group. Missing: ${need[*]}" >&2
                exit 1
            fi
            echo "packages.sh: not root and no sudo: leaving out ${want[*]}; the tests that need them will be skipped" >&2
            return 0
        fi
        sudo="sudo"
    fi
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -q
    [ ${#need[@]} -eq 0 ] || $sudo apt-get install -y -q --no-install-recommends "${need[@]}"
    for p in "${want[@]}"; do
        $sudo apt-get install -y -q --no-install-recommends "$p" \
            || echo "packages.sh: could not install $p; the tests that need it will be skipped" >&2
    done
}

install_debian_packages

# The npm packages the tests use, into their folders (as the user who runs this).
"$(dirname "$0")/npm-packages.sh"
