#!/usr/bin/env bash
# Plays the web build (build-web/) in Debian's chromium: every case in tests/web/.
#   BRINDLEBAKE_DESKTOP  the desktop build to compare the autoplay with (default build/brindlebake)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
exec "$here/with-page.sh" node --test --test-concurrency=1 "$here"/*.test.js
