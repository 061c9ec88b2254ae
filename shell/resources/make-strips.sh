#!/usr/bin/env bash
# Remakes double_button2X.png and language_button2X.png with make-strips.cpp.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${BUILD_DIR:-$root/build}"
[ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target zevo_make_strips -j4
"$(find "$build" -type f -name zevo_make_strips -perm -u+x | head -1)" "$here"
