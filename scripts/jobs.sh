#!/usr/bin/env bash
# Prints how many compile jobs this machine can run at once: one per core, but no
# more than one per 2.5 GB of free memory (a sanitized JUCE module needs ~2 GB).
cores=$(nproc 2>/dev/null || echo 2)
avail_kb=$(awk '/MemAvailable/ { print $2 }' /proc/meminfo 2>/dev/null || echo 0)
by_memory=$(( avail_kb / 2621440 ))
jobs=$(( by_memory < cores ? by_memory : cores ))
echo $(( jobs < 1 ? 1 : jobs ))
