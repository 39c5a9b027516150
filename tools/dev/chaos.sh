#!/usr/bin/env bash
# Breaks each asset in turn in a copy of Resources/ and plays the headless autoplay
# on it, then prints a table: crashed / hung / finished / failed cleanly.
#   tools/dev/chaos.sh                  # every file: text files every way, pictures and sounds one way each
#   CHAOS_ONLY='\.json$' tools/dev/chaos.sh     # only the files whose path matches
#   CHAOS_MODES='deleted random' CHAOS_JOBS=4 tools/dev/chaos.sh   # some ways only, 4 runs at a time
# Not part of CI. Needs a built game (tools/dev/build.sh). See docs/reliability.md.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
exec python3 "$root/tools/dev/chaos.py" "$root" "$@"
