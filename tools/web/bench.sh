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

result="$("$root/tests/web/with-page.sh" node "$root/tools/web/bench.js")"
python3 - "$bytes" "$gz" "$result" <<'PY'
import json, sys
size, packed, result = int(sys.argv[1]), int(sys.argv[2]), json.loads(sys.argv[3])
mb = lambda n: n / 1e6
print(result['stats'], file=sys.stderr)
print(f"web: download {mb(size):.1f} MB ({mb(packed):.1f} MB compressed), "
      f"title after {result['titleSeconds']:.1f} s, frame p99 {result['p99']:.1f} ms")
PY
