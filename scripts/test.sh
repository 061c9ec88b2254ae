#!/usr/bin/env bash
# Builds everything (Release) and runs every test. Window tests run under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/packages.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(scripts/jobs.sh)"
ctest --test-dir build --output-on-failure "$@"
