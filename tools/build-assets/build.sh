#!/bin/sh
# Rebuilds Resources/UI, Resources/Ani and Resources/Particles from art/, and the
# application icon (desktop/icons).
# Needs python3, rsvg-convert (librsvg2-bin) and ImageMagick (convert).
set -e
case "$1" in ""|--check) python3 "$(dirname "$0")/build_cooking.py" "$@" ;; esac
case "$1" in ""|--check) python3 "$(dirname "$0")/build_decor.py" "$@" ;; esac
case "$1" in ""|--check) python3 "$(dirname "$0")/build_baking.py" "$@" ;; esac
case "$1" in ""|--check) python3 "$(dirname "$0")/build_cutstir.py" "$@" ;; esac
case "$1" in ""|--check) python3 "$(dirname "$0")/build_finish.py" "$@" ;; esac
case "$1" in ""|--check) python3 "$(dirname "$0")/build_icon.py" "$@" ;; esac
exec python3 "$(dirname "$0")/build.py" "$@"
