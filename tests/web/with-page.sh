#!/usr/bin/env bash
# Runs a command against the web build as a browser would reach it: installs
# playwright-core from the lock file (no browser download), serves build-web/
# on a free local port with tools/web/serve.py, runs the command with
# BRINDLEBAKE_WEB_URL set to the page's folder, and stops the server.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
here="$root/tests/web"
[ -f "$root/build-web/index.html" ] || { echo "web: build-web/index.html is missing (tools/web/build.sh)" >&2; exit 1; }
command -v npm >/dev/null || "$root/tools/dev/install-deps.sh" <(echo npm)
if [ ! -d "$here/node_modules/playwright-core" ] || [ "$here/package-lock.json" -nt "$here/node_modules/.package-lock.json" ]; then
  (cd "$here" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error) >&2
fi

log="$(mktemp)"
SERVE_QUIET=1 python3 "$root/tools/web/serve.py" --bind 127.0.0.1 --port 0 >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; rm -f "$log"' EXIT
url=""
for _ in $(seq 50); do
  url="$(sed -n 's|.*on this machine: \(http://[^ ]*\)/index.html|\1|p' "$log")"
  [ -n "$url" ] && break
  sleep 0.1
done
[ -n "$url" ] || { cat "$log" >&2; echo "web: the server did not start" >&2; exit 1; }
cd "$here"
BRINDLEBAKE_WEB_URL="$url/" "$@"
