#!/usr/bin/env bash
# The web build's figures, measured in Debian's headless chromium (SwiftShader
# WebGL, so frame times are the CPU's drawing, not a phone's GPU):
#   web: download X MB (Y MB compressed), title after T s, frame p99 P ms
# X is what the page downloads (index.html, .js, .wasm, .data), Y the same
# gzip-compressed as a static host sends it, T the time from opening the page
# to the title on its canvas, P the 99th percentile frame time of a whole
# autoplay in the page (--stats). The figures go to stdout; nothing is asserted.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
"$root/tools/web/build.sh" >&2
out="$root/build-web"
bytes=0
gz=0
for f in index.html index.js index.wasm index.data; do
  [ -f "$out/$f" ] || { echo "bench: $out/$f is missing" >&2; exit 1; }
  bytes=$((bytes + $(stat -c %s "$out/$f")))
  gz=$((gz + $(gzip -6 -c "$out/$f" | wc -c)))
done

here="$root/tests/web"
if [ ! -d "$here/node_modules/playwright-core" ]; then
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
[ -n "$url" ] || { cat "$log" >&2; exit 1; }
result="$(cd "$here" && BRINDLEBAKE_WEB_URL="$url/" node "$root/tools/web/bench.js")"
python3 - "$bytes" "$gz" "$result" <<'PY'
import json, sys
size, packed, result = int(sys.argv[1]), int(sys.argv[2]), json.loads(sys.argv[3])
mb = lambda n: n / 1e6
print(result['stats'], file=sys.stderr)
print(f"web: download {mb(size):.1f} MB ({mb(packed):.1f} MB compressed), "
      f"title after {result['titleSeconds']:.1f} s, frame p99 {result['p99']:.1f} ms")
PY
