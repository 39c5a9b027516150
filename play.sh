#!/usr/bin/env bash
# Installs what is missing, builds, and plays Brindlebake. Options go to the game,
# for example: ./play.sh --headless --autoplay --screenshots /tmp/shots
# ./play.sh --web [--port N] builds the web version into build-web/ and serves it,
# printing the address to open (also from a phone on the same network).
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
if [ "${1:-}" = "--web" ]; then
  shift
  "$root/tools/web/build.sh"
  exec python3 "$root/tools/web/serve.py" "$@"
fi
"$root/tools/dev/install-deps.sh"
"$root/tools/dev/build.sh"
exec "$root/build/brindlebake" "$@"
