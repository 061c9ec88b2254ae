#!/usr/bin/env bash
# Builds the plug-in (Release) and installs the bundle where Linux VST3 hosts look: ~/.vst3.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/packages.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target ZEVO_VST3 -j "$(scripts/jobs.sh)"

bundle="build/ZEVO_artefacts/Release/VST3/Orvanto Rava - ZEVO.vst3"
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/Orvanto Rava - ZEVO.vst3"
cp -R "$bundle" "$HOME/.vst3/"
echo "Installed: $HOME/.vst3/Orvanto Rava - ZEVO.vst3"
