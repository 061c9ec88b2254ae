#!/usr/bin/env bash
# Builds everything (Release) and runs every test. Window tests run under Xvfb.
# A test that skips says why, and ctest keeps that only in its log: the reasons are
# printed after the run.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/packages.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(scripts/jobs.sh)"
status=0
ctest --test-dir build --output-on-failure "$@" || status=$?
scripts/skips.sh build
exit $status
