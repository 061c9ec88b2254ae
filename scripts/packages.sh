#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (non-interactive).
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config juce-modules-source
    libgtest-dev libbenchmark-dev
    xvfb xauth fontconfig-config x11-utils imagemagick libxml2-utils
    nodejs npm
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
