#!/usr/bin/env bash
# Installs what is missing, builds, and plays Brindlebake. Options go to the game,
# for example: ./play.sh --headless --autoplay --screenshots /tmp/shots
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/tools/dev/install-deps.sh"
"$root/tools/dev/build.sh"
exec "$root/build/brindlebake" "$@"
