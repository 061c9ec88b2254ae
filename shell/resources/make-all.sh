#!/usr/bin/env bash
# Remakes every resource of the window but the translations: fonts, pictures, strips.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
/usr/bin/python3 "$here/make-fonts.py"
/usr/bin/python3 "$here/make-pictures.py"
"$here/make-strips.sh"
