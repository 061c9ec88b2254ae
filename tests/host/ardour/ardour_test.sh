#!/usr/bin/env bash
# Ardour, a DAW nobody here wrote, meets the built bundle. "scan": its VST3
# scanner lists the plug-in with our identity and buses. "session": a headless
# session (dummy audio backend) puts it on a MIDI track, rolls for a second,
# saves and closes; a second run opens the session and finds the plug-in's
# state again (luasession cannot reopen a session in the process that closed one).
# Usage: ardour_test.sh scan|session BUNDLE. Exits 77 (skipped) without ardour.
set -euo pipefail

step="$1"
bundle="$2"
here="$(cd "$(dirname "$0")" && pwd)"

libdir=""
for d in /usr/lib/ardour*; do
    [ -x "$d/ardour-vst3-scanner" ] && libdir="$d"
done
lua="$(ls /usr/bin/ardour*-lua 2>/dev/null | tail -n 1 || true)"
if [ -z "$libdir" ] || [ -z "$lua" ]; then
    echo "SKIPPED: Debian's ardour package is not installed (apt-get install --no-install-recommends ardour)"
    exit 77
fi

fail() { echo "FAIL: $*" >&2; exit 1; }

home="$(mktemp -d "${TMPDIR:-/tmp}/zevo-ardour-XXXXXX")"
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" XDG_DATA_HOME="$home/data"
mkdir -p "$HOME/.vst3" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
cp -R "$bundle" "$HOME/.vst3/"
installed="$HOME/.vst3/$(basename "$bundle")"
# Ardour trusts its scan cache only when it is newer than the module, in whole
# seconds: a module copied in the second of the scan would count as changed.
find "$installed" -exec touch -d "@$(( $(date +%s) - 60 ))" {} +

# Ardour's sessions see a plug-in only once the scanner has written its cache entry.
LD_LIBRARY_PATH="$libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" "$libdir/ardour-vst3-scanner" -f -v "$installed" > "$home/scan.log" 2>&1 \
    || { cat "$home/scan.log"; fail "the scanner failed on $installed"; }

if [ "$step" = scan ]; then
    cache="$(ls "$XDG_CACHE_HOME"/ardour*/vst/*.v3i 2>/dev/null || true)"
    [ "$(echo "$cache" | grep -c .)" = 1 ] || { cat "$home/scan.log"; fail "expected one cache file, found: $cache"; }
    [ "$(grep -c '<VST3Info ' "$cache")" = 1 ] || { cat "$cache"; fail "expected one plug-in class in the cache"; }
    info="$(grep '<VST3Info ' "$cache")"
    echo "$info"
    for want in 'name="Orvanto Rava - ZEVO"' 'vendor="TOLVANE"' 'category="Instrument|Generator"' 'version="1.0.30"' \
                'sdk-version="VST 3.7.2"' 'n_inputs="0"' 'n_outputs="2"' 'n_aux_inputs="0"' 'n_aux_outputs="0"' \
                'n_midi_inputs="1"' 'n_midi_outputs="1"' 'uid="ABCDEF019182FAEB54766C6E54765A76"'; do
        case "$info" in
            *"$want"*) ;;
            *) fail "the scanner's entry lacks $want" ;;
        esac
    done
    echo "OK: Ardour's scanner lists the plug-in"
    exit 0
fi

[ "$step" = session ] || fail "unknown step $step"
export ZEVO_SESSION_DIR="$home/session"
run_lua() {
    local script="$1" log="$2"
    timeout 90 "$lua" "$here/$script" < /dev/null > "$log" 2>&1 || { cat "$log"; fail "$script did not finish cleanly"; }
    cat "$log"
    if grep -q '\[ERROR\]' "$log"; then fail "Ardour reported an error running $script"; fi
}
run_lua session.lua "$home/session.log"
grep -q '^ZEVO closed$' "$home/session.log" || fail "the session did not close"
run_lua reload.lua "$home/reload.log"
grep -q '^ZEVO reloaded$' "$home/reload.log" || fail "the saved session did not bring the plug-in back"
echo "OK: Ardour ran the plug-in in a session"
