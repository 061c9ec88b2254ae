#!/usr/bin/env bash
# ctest driver: the bundle's library exports the three VST3 entry points of Linux and
# nothing else (a host that loads plug-ins with global symbols would bind to the rest).
set -u
library=$1
command -v nm >/dev/null || { echo "nm (binutils) is not installed"; exit 1; }
exports=$(nm -D --defined-only "$library" | awk '{ print $NF }' | sort) || exit 1
wanted=$(printf '%s\n' GetPluginFactory ModuleEntry ModuleExit)
if [ "$exports" != "$wanted" ]; then
    echo "$(printf '%s\n' "$exports" | wc -l) exports where only the three entry points belong; the first others:"
    comm -23 <(printf '%s\n' "$exports") <(printf '%s\n' "$wanted") | head -n 20
    comm -13 <(printf '%s\n' "$exports") <(printf '%s\n' "$wanted") | sed 's/^/missing: /'
    exit 1
fi
echo "exports: $(printf '%s ' $exports)"
